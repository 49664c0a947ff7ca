/*
 * Keeps a table view and a dataset in step: which columns show, how wide they are, which row is
 * current. The view shows gridModel_, which stands over queryModel_, the adapter of the data
 * source; a reset of the adapter and a change reported by follower_ both lead to modelWasReset,
 * which renews columns, widths, footer and current row in that order. The current row travels both
 * ways, from the dataset through followDataset and from the user through currentChanged and
 * moveDataset, and syncing_ keeps one from setting off the other. An index into columns_ is also
 * the view's column number.
 */
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_p.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/ui/error_display.h"
#include "platform/ui/grid_delegate.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_model.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace ui {
namespace {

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
    // Other fields are sized in average characters, between 4 and 40: size 2 counts as 4, size 200
    // as 40.
    return qBound(4, field.size(), 40) * metrics.averageCharWidth();
}

}  // namespace

// A column sized by its field is still as wide as the longest line of its
// title, so a narrow field ("Выбрать" over a tick, a date) shows its whole title.
int TDBGridEh::titlePixels(const QString& title) const
{
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    int widest = 0;
    for (const QString& line : title.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    // The marker's room is counted whether or not the column is marked, so marking it later needs
    // no new width.
    const int marker = titleSortMarking_ ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, horizontalHeader()) : 0;
    return widest + margins + marker + 4;
}

// follower_ is a member and also a child of the grid. Members are destroyed before the QObject
// base deletes its children, so it has left the child list by then and is not deleted twice.
TDBGridEh::TDBGridEh(QWidget* parent)
    : QTableView(parent)
    , queryModel_(new db::QueryModel(nullptr, this))
    , gridModel_(new GridModel(this, queryModel_))
    , footer_(new GridFooter(horizontalHeader(), this))
    , follower_(this)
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
    // The old adapter is let go in steps: its signals to the grid are cut, gridModel_ moves to the
    // new one, and the deletion waits for the event loop, as a call from the old one may still be
    // running. follower_ comes last because its `changed` runs modelWasReset, which reads
    // queryModel_.
    disconnect(queryModel_, nullptr, this, nullptr);
    gridModel_->setSourceModel(model);
    queryModel_->deleteLater();
    queryModel_ = model;
    connectModel();
    follower_.setDataSource(source);
}

TColumnEh& TDBGridEh::addColumn(const QString& fieldName)
{
    // The first declared column ends the automatic set: a grid that followed five fields has one
    // column after this call.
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
    // Columns are held by pointer, so the reference survives later addColumn calls that move the
    // vector's storage; clearColumns ends it.
    return *columns_.back();
}

void TDBGridEh::clearColumns()
{
    columns_.clear();
    declaredColumns_ = false;
    queryModel_->setColumns({});
    // An open dataset fills columns_ again here; with a closed one syncAutoColumns returns early
    // and the grid has no columns until a later reset.
    modelWasReset();
}

int TDBGridEh::columnIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (sameFieldName(columns_[i]->fieldName(), fieldName))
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
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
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
    // Equal minimum and maximum fix the height: two lines at a spacing of 15 give 2 * 15 + 8 = 38
    // pixels. Zero or less counts as one line.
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
    // A reopened query may have another select list, so each mark takes its field's new position;
    // when none is found, the old one stays.
    for (SortMark& mark : sortMarks_) {
        if (const int position = selectPosition(mark.fieldName); position > 0)
            mark.position = position;
    }
    applyColumns();
    updateFooter();
    // recNo() counts from 1 and rows from 0, so record 1 is row 0.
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
        // A reused column is moved out of columns_ and leaves a null pointer behind, hence the
        // test of c; a name that comes twice gets a fresh column the second time. Columns whose
        // field is gone are destroyed by the assignment after the loop.
        auto same = std::find_if(columns_.begin(), columns_.end(),
                                 [&](const auto& c) { return c && sameFieldName(c->fieldName(), name); });
        next.push_back(same != columns_.end() ? std::move(*same) : std::make_unique<TColumnEh>(this, name));
    }
    columns_ = std::move(next);
}

void TDBGridEh::applyColumns()
{
    for (int i = 0; i < columnCount(); ++i)
        applyColumn(i);
    gridModel_->refreshHeader();
    viewport()->update();
}

void TDBGridEh::applyColumn(int i)
{
    const TColumnEh& c = column(i);
    setColumnHidden(i, !c.visible());
    if (c.width() > 0) {
        // A width set on the column wins. Otherwise the wider of data and title counts: a
        // displayWidth of 10 at 7 pixels a character gives 70 + 8 = 78, and a title of 95 pixels
        // raises it to 95. Without a field, as while the dataset is closed, the present width
        // stays.
        setColumnWidth(i, c.width());
    } else if (const db::Field* f = fieldOf(c)) {
        const int data = c.isCheckBox() ? 40 : qMax(fieldPixels(*f, fontMetrics()) + 8, 40);
        setColumnWidth(i, qMax(data, titlePixels(c.title())));
    }
}

// Only the changed column is applied: a form that sets every column of a
// wide grid in turn would otherwise apply all of them each time.
void TDBGridEh::columnChanged(const TColumnEh& changed)
{
    // Found by address, not by field name; a column that is not in columns_, such as one addColumn
    // is still building, is ignored.
    const auto at = std::find_if(columns_.begin(), columns_.end(), [&](const auto& c) { return c.get() == &changed; });
    if (at == columns_.end())
        return;
    const int i = int(at - columns_.begin());
    applyColumn(i);
    gridModel_->refreshHeader(i);
    viewport()->update();
    updateFooter();
}

void TDBGridEh::setLookupKey(db::Field& lookupField, const QVariant& key)
{
    db::Field* keyField = dataSet() ? dataSet()->findField(lookupField.keyFields) : nullptr;
    if (!keyField)
        return;
    try {
        // Only a browsing dataset needs edit(); one already editing or inserting goes on. If
        // edit() throws, the key is not set and the user sees the message.
        if (dataSet()->state() == db::DataSetState::Browse)
            dataSet()->edit();
        keyField->setValue(key);
    } catch (...) {
        showException(std::current_exception(), this);
    }
}

// --- current row -----------------------------------------------------------

void TDBGridEh::followDataset(int row)
{
    if (syncing_ || row < 0 || row >= gridModel_->rowCount())
        return;
    // setCurrentIndex leads to currentChanged, which would move the dataset again without this
    // flag. The rollback restores it on an exception too.
    const QScopedValueRollback syncing(syncing_, true);
    const int col = qMax(currentIndex().column(), 0);
    // The user's column is kept where it still exists: column 6 in a grid now 4 columns wide
    // becomes 3.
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
    // An invalid index has row -1, so the first cell to become current moves the dataset too; a
    // move within one row leaves it alone.
    if (!syncing_ && current.isValid() && current.row() != previous.row()) {
        {
            const QScopedValueRollback syncing(syncing_, true);
            moveDataset(current.row());
        }
        // During moveDataset syncing_ is set, so the followDataset call in there returns at once;
        // the view can go back only here, after the guard has ended. If the dataset stays on
        // record 3 when row 5 is clicked, recNo() - 1 is 2, not 5, and row 2 becomes current
        // again.
        if (dataSet() && dataSet()->active() && dataSet()->recNo() - 1 != current.row())
            followDataset(dataSet()->recNo() - 1);
    }
    // The edit button follows the current row.
    if (previous.row() != current.row())
        viewport()->update();
}

}  // namespace ui
