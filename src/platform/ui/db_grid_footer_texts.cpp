// The grid's footer: what each column shows there (a text, the row count
// or the sum of its field) and the strip below the rows it is drawn in.

#include "platform/ui/db_grid.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/formats.h"
#include "platform/ui/grid_footer.h"

#include <QHeaderView>

namespace ui {
namespace {

// The sum of a numeric field over every row fetched (the footer follows
// rows fetched in slices); exact for fixed-point values.
double sumOf(const db::Query& query, const db::Field& field)
{
    double total = 0;
    qint64 units = 0;
    int scale = -1;
    for (int row = 0; row < query.fetchedCount(); ++row) {
        const QVariant value = query.valueAt(row, field.index());
        if (db::isNull(value))
            continue;
        if (value.canConvert<db::Numeric>() && value.userType() == qMetaTypeId<db::Numeric>()) {
            const auto number = value.value<db::Numeric>();
            if (scale < 0 || scale == number.scale) {
                scale = number.scale;
                units += number.units;
                continue;
            }
            total += number.toDouble();
            continue;
        }
        total += value.toDouble();
    }
    if (scale >= 0)
        total += db::Numeric{units, scale}.toDouble();
    return total;
}

}  // namespace

QString TDBGridEh::footerText(int index) const
{
    const TColumnEh& c = column(index);
    switch (c.footerValue()) {
    case FooterValue::None: return QString();
    case FooterValue::Text: return c.footerText();
    case FooterValue::Count: return QString::number(dataSet() && dataSet()->active() ? dataSet()->fetchedCount() : 0);
    case FooterValue::Sum: {
        const db::Field* f = fieldOf(c);
        if (!f)
            return QString();
        const double total = sumOf(*dataSet(), *f);
        return f->displayFormat.isEmpty() ? text::formatNumber(total)
                                          : text::formatWithPattern(total, f->displayFormat);
    }
    }
    return QString();
}

void TDBGridEh::updateFooter()
{
    // Sums read all the rows, so nothing is worked out while the footer is hidden.
    if (footerRows_ == 0)
        return;
    QStringList texts;
    // Hidden columns get a text too, so that positions in the list match column numbers.
    for (int i = 0; i < columnCount(); ++i)
        texts << footerText(i);
    footer_->setTexts(texts);
}

void TDBGridEh::updateGeometries()
{
    // The base class sets the margins for the headers, so the footer's room is added after it.
    QTableView::updateGeometries();
    const int footerHeight = footerRows_ > 0 ? verticalHeader()->defaultSectionSize() : 0;
    const QMargins margins = viewportMargins();
    // Changing the margins lays the view out again and can lead back here; the comparison ends
    // that loop.
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    if (footerRows_ > 0) {
        const QRect area = viewport()->geometry();
        // QRect's bottom() is the last row of pixels inside: top 30 and height 200 give 229, so
        // the footer starts at 230.
        footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    }
}

}  // namespace ui
