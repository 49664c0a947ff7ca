// The grid's sort markers: set by clicks on the titles (Ctrl adds a column,
// Shift removes one) and turned into the query's ordering line.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_p.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/order_by.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

namespace ui {

// Gives end() when the field has no mark. The iterator must not be used after sortMarks_ gains or
// loses an element.
std::vector<TDBGridEh::SortMark>::iterator TDBGridEh::findMark(const QString& fieldName)
{
    return std::find_if(sortMarks_.begin(), sortMarks_.end(),
                        [&](const SortMark& m) { return sameFieldName(m.fieldName, fieldName); });
}

std::vector<TDBGridEh::SortMark>::const_iterator TDBGridEh::findMark(const QString& fieldName) const
{
    return std::find_if(sortMarks_.begin(), sortMarks_.end(),
                        [&](const SortMark& m) { return sameFieldName(m.fieldName, fieldName); });
}

// Positions count from 1, and 0 means not found or closed. With a data field, a lookup field and
// another data field, the last one has position 2.
int TDBGridEh::selectPosition(const QString& fieldName) const
{
    if (!dataSet() || !dataSet()->active())
        return 0;
    // Data fields stand in the dataset in the order of the select list;
    // lookup and calculated fields are not in it.
    int position = 0;
    for (db::Field* f : dataSet()->fields()) {
        if (f->kind() != db::FieldKind::Data)
            continue;
        ++position;
        if (sameFieldName(f->fieldName(), fieldName))
            return position;
    }
    return 0;
}

SortMarker TDBGridEh::sortMarker(int index) const
{
    if (index < 0 || index >= columnCount())
        return SortMarker::None;
    const auto mark = findMark(column(index).fieldName());
    return mark == sortMarks_.end() ? SortMarker::None : mark->marker;
}

// Changing an existing mark keeps its place in the ordering, while a new one goes to the end. None
// removes the mark.
void TDBGridEh::setSortMarker(int index, SortMarker marker)
{
    if (index < 0 || index >= columnCount())
        return;
    const QString name = column(index).fieldName();
    auto mark = findMark(name);
    if (marker == SortMarker::None) {
        if (mark != sortMarks_.end())
            sortMarks_.erase(mark);
    } else if (mark != sortMarks_.end()) {
        mark->marker = marker;
    } else {
        sortMarks_.push_back({name, marker, selectPosition(name)});
    }
    gridModel_->refreshHeader();
}

void TDBGridEh::clearSortMarkers()
{
    sortMarks_.clear();
    gridModel_->refreshHeader();
}

std::vector<int> TDBGridEh::sortMarkedColumns() const
{
    std::vector<int> out;
    // A mark whose field has no column at present is skipped here but stays in sortMarks_, so it
    // shows again when the column returns.
    for (const SortMark& mark : sortMarks_) {
        if (const int index = columnIndex(mark.fieldName); index >= 0)
            out.push_back(index);
    }
    return out;
}

QString TDBGridEh::orderByClause() const
{
    std::vector<OrderTerm> terms;
    for (const SortMark& mark : sortMarks_) {
        const int index = columnIndex(mark.fieldName);
        // The column's own expression goes before the position. A mark with neither is left out,
        // and one without a column can still order by its last position. A mark Up at position 3
        // becomes the term "3", descending.
        QString expression = index >= 0 ? column(index).sortExpression() : QString();
        if (expression.isEmpty() && mark.position > 0)
            expression = QString::number(mark.position);
        if (!expression.isEmpty())
            terms.push_back({expression, mark.marker == SortMarker::Up});
    }
    return ui::orderByClause(terms);
}

void TDBGridEh::titleClicked(int section)
{
    if (!titleSortMarking_ || section < 0 || section >= columnCount())
        return;
    const db::Field* f = fieldOf(column(section));
    // Only columns of the select list can order the query.
    if (!f || (f->kind() != db::FieldKind::Data && column(section).sortExpression().isEmpty()))
        return;
    // eventFilter has stored these by now: the header emits sectionClicked while handling the
    // mouse release, and the filter sees that event first.
    const Qt::KeyboardModifiers modifiers = titleModifiers_;
    const QString name = column(section).fieldName();
    auto mark = findMark(name);
    if (modifiers & Qt::ShiftModifier) {
        if (mark == sortMarks_.end())
            return;
        sortMarks_.erase(mark);
    } else {
        // The first click gives Down, the next Up, and then the two alternate. Only Shift+click
        // takes the mark away.
        const SortMarker next =
            mark == sortMarks_.end() || mark->marker == SortMarker::Up ? SortMarker::Down : SortMarker::Up;
        if (!(multiSortMarking_ && (modifiers & Qt::ControlModifier))) {
            // A plain click keeps at most the clicked column's mark: from A, B and C, a click on B
            // leaves B alone, with its direction turned. Erasing invalidates the iterator, so the
            // mark is looked up again.
            std::erase_if(sortMarks_, [&](const SortMark& m) { return !sameFieldName(m.fieldName, name); });
            mark = findMark(name);
        }
        if (mark == sortMarks_.end())
            sortMarks_.push_back({name, next, selectPosition(name)});
        else
            mark->marker = next;
    }
    gridModel_->refreshHeader();
    // Sent after the marks are complete, so a receiver can call orderByClause() straight away.
    emit sortMarkingChanged();
}

bool TDBGridEh::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only reads the modifiers and passes the event on, so the header still handles the
    // click.
    if (watched == horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        titleModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
    return QTableView::eventFilter(watched, event);
}

}  // namespace ui
