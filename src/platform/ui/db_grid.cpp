#include "platform/ui/db_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/text/formats.h"
#include "platform/ui/error_display.h"
#include "platform/ui/grid_delegate.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/order_by.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <set>

namespace ui {
namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The widest usual display text of a field that has no text size, so that
// a column of dates or numbers is never cut off; empty for text fields.
QString sampleText(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::Date: return QStringLiteral("00.00.0000");
    case db::FieldType::Time: return QStringLiteral("00:00:00");
    case db::FieldType::Timestamp: return QStringLiteral("00.00.0000 00:00:00");
    case db::FieldType::SmallInt: return QStringLiteral("000000");
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
    case db::FieldType::Numeric:
    case db::FieldType::Double: return QStringLiteral("0000000000");
    default: return QString();
    }
}

// Pixels of a column whose field sets no width of its own in the grid.
int fieldPixels(const db::Field& field, const QFontMetrics& metrics)
{
    if (field.displayWidth > 0)
        return field.displayWidth * metrics.averageCharWidth();
    const QString sample = sampleText(field);
    if (!sample.isEmpty())
        return metrics.horizontalAdvance(sample);
    return qBound(4, field.size(), 40) * metrics.averageCharWidth();
}

QString csvCell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The sum of a numeric field over every row; exact for fixed-point values.
double sumOf(const db::Query& query, const db::Field& field)
{
    double total = 0;
    qint64 units = 0;
    int scale = -1;
    for (int row = 0; row < query.recordCount(); ++row) {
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

TDBGridEh::TDBGridEh(QWidget* parent)
    : QTableView(parent),
      queryModel_(new db::QueryModel(nullptr, this)),
      gridModel_(new GridModel(this, queryModel_)),
      footer_(new GridFooter(horizontalHeader(), this)),
      follower_(this)
{
    follower_.changed = [this] { modelWasReset(); };
    setModel(gridModel_);
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    footer_->setObjectName("Footer");
    footer_->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    setReadOnly(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGridEh::titleClicked);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connectModel();
}

TDBGridEh::~TDBGridEh() = default;

void TDBGridEh::connectModel()
{
    connect(queryModel_, &QAbstractItemModel::modelReset, this, &TDBGridEh::modelWasReset);
    connect(queryModel_, &QAbstractItemModel::rowsInserted, this, &TDBGridEh::updateFooter);
    connect(queryModel_, &QAbstractItemModel::rowsRemoved, this, &TDBGridEh::updateFooter);
    connect(queryModel_, &QAbstractItemModel::dataChanged, this, &TDBGridEh::updateFooter);
    connect(queryModel_, &db::QueryModel::currentRowChanged, this, &TDBGridEh::followDataset);
}

void TDBGridEh::setDataSource(db::DataSource* source)
{
    if (dataSource() == source)
        return;
    // The model adapter is made for one data source: a new one takes over.
    auto* model = new db::QueryModel(source, this);
    if (declaredColumns_) {
        QStringList names;
        for (const auto& c : columns_)
            names << c->fieldName();
        model->setColumns(names);
    }
    disconnect(queryModel_, nullptr, this, nullptr);
    gridModel_->setSourceModel(model);
    queryModel_->deleteLater();
    queryModel_ = model;
    connectModel();
    follower_.setDataSource(source);
}

TColumnEh& TDBGridEh::addColumn(const QString& fieldName)
{
    if (!declaredColumns_) {
        columns_.clear();
        declaredColumns_ = true;
    }
    columns_.push_back(std::make_unique<TColumnEh>(this, fieldName));
    QStringList names;
    for (const auto& c : columns_)
        names << c->fieldName();
    queryModel_->setColumns(names);
    modelWasReset();
    return *columns_.back();
}

void TDBGridEh::clearColumns()
{
    columns_.clear();
    declaredColumns_ = false;
    queryModel_->setColumns({});
    modelWasReset();
}

int TDBGridEh::columnIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (sameName(columns_[i]->fieldName(), fieldName))
            return int(i);
    }
    return -1;
}

db::Field* TDBGridEh::fieldOf(const TColumnEh& column) const
{
    return dataSet() && dataSet()->active() ? dataSet()->findField(column.fieldName()) : nullptr;
}

void TDBGridEh::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    viewport()->update();
}

void TDBGridEh::setRowSelect(bool wholeRows)
{
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TDBGridEh::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TDBGridEh::setRowSizing(bool allowed)
{
    verticalHeader()->setVisible(allowed);
    verticalHeader()->setSectionResizeMode(allowed ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TDBGridEh::setTitleLines(int lines)
{
    const int height = qMax(1, lines) * horizontalHeader()->fontMetrics().lineSpacing() + 8;
    horizontalHeader()->setMinimumHeight(height);
    horizontalHeader()->setMaximumHeight(height);
}

void TDBGridEh::setFooterRowCount(int rows)
{
    footerRows_ = qBound(0, rows, 1);
    footer_->setVisible(footerRows_ > 0);
    updateGeometries();
    updateFooter();
}

void TDBGridEh::setTitleSortMarking(bool on, bool multiColumn)
{
    titleSortMarking_ = on;
    multiSortMarking_ = multiColumn;
}

// --- columns and the model -------------------------------------------------

void TDBGridEh::modelWasReset()
{
    if (!declaredColumns_)
        syncAutoColumns();
    for (SortMark& mark : sortMarks_) {
        if (const int position = selectPosition(mark.fieldName); position > 0)
            mark.position = position;
    }
    applyColumns();
    updateFooter();
    if (dataSet() && dataSet()->active() && dataSet()->recNo() > 0)
        followDataset(dataSet()->recNo() - 1);
}

void TDBGridEh::syncAutoColumns()
{
    // Columns follow the model's fields; a column keeps its settings while
    // its field stays. A closed dataset keeps the columns it had.
    if (!dataSet() || !dataSet()->active())
        return;
    std::vector<std::unique_ptr<TColumnEh>> next;
    for (const QString& name : queryModel_->columns()) {
        auto same = std::find_if(columns_.begin(), columns_.end(),
                                 [&](const auto& c) { return c && sameName(c->fieldName(), name); });
        next.push_back(same != columns_.end() ? std::move(*same) : std::make_unique<TColumnEh>(this, name));
    }
    columns_ = std::move(next);
}

void TDBGridEh::applyColumns()
{
    for (int i = 0; i < columnCount(); ++i) {
        const TColumnEh& c = column(i);
        setColumnHidden(i, !c.visible());
        if (c.width() > 0) {
            setColumnWidth(i, c.width());
        } else if (const db::Field* f = fieldOf(c)) {
            setColumnWidth(i, c.isCheckBox() ? 40 : qMax(fieldPixels(*f, fontMetrics()) + 8, 40));
        }
    }
    gridModel_->refreshHeader();
    viewport()->update();
}

void TDBGridEh::columnChanged(const TColumnEh&)
{
    applyColumns();
    updateFooter();
}

void TDBGridEh::setLookupKey(db::Field& lookupField, const QVariant& key)
{
    db::Field* keyField = dataSet() ? dataSet()->findField(lookupField.keyFields) : nullptr;
    if (!keyField)
        return;
    try {
        if (dataSet()->state() == db::DataSetState::Browse)
            dataSet()->edit();
        keyField->setValue(key);
    } catch (...) {
        showException(std::current_exception(), this);
    }
}

// --- footer ----------------------------------------------------------------

QString TDBGridEh::footerText(int index) const
{
    const TColumnEh& c = column(index);
    switch (c.footerValue()) {
    case FooterValue::None: return QString();
    case FooterValue::Text: return c.footerText();
    case FooterValue::Count: return QString::number(dataSet() && dataSet()->active() ? dataSet()->recordCount() : 0);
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
    if (footerRows_ == 0)
        return;
    QStringList texts;
    for (int i = 0; i < columnCount(); ++i)
        texts << footerText(i);
    footer_->setTexts(texts);
}

void TDBGridEh::updateGeometries()
{
    QTableView::updateGeometries();
    const int footerHeight = footerRows_ > 0 ? verticalHeader()->defaultSectionSize() : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    if (footerRows_ > 0) {
        const QRect area = viewport()->geometry();
        footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    }
}

// --- current row -----------------------------------------------------------

void TDBGridEh::followDataset(int row)
{
    if (syncing_ || row < 0 || row >= gridModel_->rowCount())
        return;
    const QScopedValueRollback syncing(syncing_, true);
    const int col = qMax(currentIndex().column(), 0);
    setCurrentIndex(gridModel_->index(row, qMin(col, qMax(columnCount() - 1, 0))));
}

void TDBGridEh::moveDataset(int row)
{
    try {
        queryModel_->setCurrentRow(row);
    } catch (...) {
        showException(std::current_exception(), this);
    }
    // Where the dataset stands is what the grid shows, also after a refusal.
    if (dataSet() && dataSet()->active() && dataSet()->recNo() - 1 != row)
        followDataset(dataSet()->recNo() - 1);
}

void TDBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!syncing_ && current.isValid() && current.row() != previous.row()) {
        {
            const QScopedValueRollback syncing(syncing_, true);
            moveDataset(current.row());
        }
        if (dataSet() && dataSet()->active() && dataSet()->recNo() - 1 != current.row())
            followDataset(dataSet()->recNo() - 1);
    }
    // The edit button follows the current row.
    if (previous.row() != current.row())
        viewport()->update();
}

// --- sort markers ----------------------------------------------------------

std::vector<TDBGridEh::SortMark>::iterator TDBGridEh::findMark(const QString& fieldName)
{
    return std::find_if(sortMarks_.begin(), sortMarks_.end(),
                        [&](const SortMark& m) { return sameName(m.fieldName, fieldName); });
}

std::vector<TDBGridEh::SortMark>::const_iterator TDBGridEh::findMark(const QString& fieldName) const
{
    return std::find_if(sortMarks_.begin(), sortMarks_.end(),
                        [&](const SortMark& m) { return sameName(m.fieldName, fieldName); });
}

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
        if (sameName(f->fieldName(), fieldName))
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
    const Qt::KeyboardModifiers modifiers = titleModifiers_;
    const QString name = column(section).fieldName();
    auto mark = findMark(name);
    if (modifiers & Qt::ShiftModifier) {
        if (mark == sortMarks_.end())
            return;
        sortMarks_.erase(mark);
    } else {
        const SortMarker next = mark == sortMarks_.end() || mark->marker == SortMarker::Up
                                    ? SortMarker::Down
                                    : SortMarker::Up;
        if (!(multiSortMarking_ && (modifiers & Qt::ControlModifier))) {
            std::erase_if(sortMarks_, [&](const SortMark& m) { return !sameName(m.fieldName, name); });
            mark = findMark(name);
        }
        if (mark == sortMarks_.end())
            sortMarks_.push_back({name, next, selectPosition(name)});
        else
            mark->marker = next;
    }
    gridModel_->refreshHeader();
    emit sortMarkingChanged();
}

bool TDBGridEh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        titleModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
    return QTableView::eventFilter(watched, event);
}

// --- search and copy ---------------------------------------------------------

bool TDBGridEh::locateText(int index, const QString& prefix)
{
    if (index < 0 || index >= columnCount())
        return false;
    for (int row = 0; row < gridModel_->rowCount(); ++row) {
        if (cellText(row, index).startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentIndex(gridModel_->index(row, index));
            return true;
        }
    }
    return false;
}

QString TDBGridEh::cellText(int row, int index) const
{
    return gridModel_->displayText(gridModel_->index(row, index));
}

bool TDBGridEh::hasSelection() const
{
    return selectionModel() && (selectionModel()->hasSelection() || currentIndex().isValid());
}

void TDBGridEh::copySelection() const
{
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    if (cells.isEmpty())
        return;
    std::set<int> rows;
    std::set<int> cols;
    std::map<std::pair<int, int>, QString> texts;
    for (const QModelIndex& cell : cells) {
        if (isColumnHidden(cell.column()))
            continue;
        rows.insert(cell.row());
        cols.insert(cell.column());
        texts[{cell.row(), cell.column()}] = cellText(cell.row(), cell.column());
    }
    QStringList plain, csv, html;
    html << QStringLiteral("<table>");
    for (int row : rows) {
        QStringList plainRow, csvRow, htmlRow;
        for (int col : cols) {
            const QString text = texts.count({row, col}) ? texts[{row, col}] : QString();
            plainRow << text;
            csvRow << csvCell(text);
            htmlRow << QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        plain << plainRow.join(QLatin1Char('\t'));
        csv << csvRow.join(QLatin1Char(';'));
        html << QStringLiteral("<tr>") + htmlRow.join(QString()) + QStringLiteral("</tr>");
    }
    html << QStringLiteral("</table>");
    auto* mime = new QMimeData;
    mime->setText(plain.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    mime->setData(QStringLiteral("text/csv"), (csv.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    mime->setHtml(html.join(QString()));
    QApplication::clipboard()->setMimeData(mime);
}

void TDBGridEh::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (incrementalSearch_ && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - lastSearchKey_ > QApplication::keyboardInputInterval())
            searchText_.clear();
        if (printable || (event->key() == Qt::Key_Backspace && !searchText_.isEmpty())) {
            lastSearchKey_ = now;
            const QString next = printable ? searchText_ + typed : searchText_.chopped(1);
            if (next.isEmpty() || locateText(currentIndex().column(), next))
                searchText_ = next;
            return;
        }
        searchText_.clear();
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ui
