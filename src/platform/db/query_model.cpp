/*
 * Shows the rows and fields of the dataset behind a DataSource to item views. rebind connects the
 * model to the current dataset and starts over through reset, after which the dataset's signals
 * keep rowCount_ in step. Cell reads go from a view column through columnFields_ to a field index,
 * and from a view row through datasetRow to a dataset row. Edits take the opposite way: setData
 * moves the dataset to the row, opens an edit if needed and sets the field.
 */
#include "platform/db/query_model.h"

#include "platform/db/data_source.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace db {

QueryModel::QueryModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source)
{
    if (source)
        connect(source, &DataSource::dataSetChanged, this, &QueryModel::rebind);
    rebind();
}

Query* QueryModel::query() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void QueryModel::setColumns(const QStringList& fieldNames)
{
    columnNames_ = fieldNames;
    reset();
}

QStringList QueryModel::columns() const
{
    // Uses the dataset whose signals are connected, not query(), so the answer fits columnFields_.
    // While it is closed, the configured names are returned.
    Query* q = bound_;
    if (!q || !q->active())
        return columnNames_;
    QStringList names;
    for (int index : columnFields_)
        names << q->field(index).fieldName();
    return names;
}

int QueryModel::fieldIndexOfColumn(int column) const
{
    return column >= 0 && column < int(columnFields_.size()) ? columnFields_[column] : -1;
}

// Old connections must go first, or signals of the former dataset would still change rowCount_.
void QueryModel::rebind()
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    bound_ = query();
    if (Query* q = bound_) {
        connections_.push_back(connect(q, &Query::rowsReset, this, &QueryModel::reset));
        connections_.push_back(connect(q, &Query::rowInserted, this, [this](int row) {
            insertedRow_ = row;
            // Views may read cells during this call, when the dataset already holds the new row;
            // insertedRow_ makes datasetRow step over it. It is cleared before endInsertRows, from
            // where both number rows alike.
            beginInsertRows({}, row, row);
            ++rowCount_;
            insertedRow_ = -1;
            endInsertRows();
        }));
        connections_.push_back(connect(q, &Query::rowsFetched, this, [this](int first, int last) {
            // Fetched rows join at the end, so earlier rows keep their numbers and no shift is
            // needed. Rows 50 to 99 add 99 - 50 + 1 = 50.
            beginInsertRows({}, first, last);
            rowCount_ += last - first + 1;
            endInsertRows();
        }));
        connections_.push_back(connect(q, &Query::rowRemoved, this, [this](int row) {
            removedRow_ = row;
            beginRemoveRows({}, row, row);
            --rowCount_;
            removedRow_ = -1;
            endRemoveRows();
        }));
        connections_.push_back(connect(q, &Query::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rowCount_ && !columnFields_.empty())
                emit dataChanged(index(row, 0), index(row, int(columnFields_.size()) - 1));
        }));
        connections_.push_back(connect(q, &Query::currentRowChanged, this, &QueryModel::currentRowChanged));
    }
    reset();
}

// Unknown names are skipped, so there may be fewer columns than names. A changed visible flag
// shows only after the next reset.
void QueryModel::updateColumns()
{
    columnFields_.clear();
    Query* q = bound_;
    if (!q || !q->active())
        return;
    if (columnNames_.isEmpty()) {
        for (Field* f : q->fields())
            if (f->visible)
                columnFields_.push_back(f->index());
        return;
    }
    for (const QString& name : columnNames_)
        if (Field* f = q->findField(name))
            columnFields_.push_back(f->index());
}

void QueryModel::reset()
{
    beginResetModel();
    updateColumns();
    // recordCount() would fetch the remaining rows and defeat fetching in slices.
    rowCount_ = bound_ && bound_->active() ? bound_->fetchedCount() : 0;
    endResetModel();
}

// Translates a view row while the view is being told of a change. If a row was inserted at 1, view
// row 1 is now dataset row 2. If row 1 was removed, view row 1 has no data any more and view row 2
// is dataset row 1.
int QueryModel::datasetRow(int row) const
{
    if (insertedRow_ >= 0 && row >= insertedRow_)
        return row + 1;
    if (removedRow_ >= 0 && row >= removedRow_)
        return row == removedRow_ ? -1 : row - 1;
    return row;
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnFields_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    Query* q = bound_;
    if (!q || !index.isValid() || index.row() >= rowCount_ || index.column() >= columnCount())
        return {};
    const int fieldIndex = columnFields_[index.column()];
    const int row = datasetRow(index.row());
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole: return q->displayTextAt(row, fieldIndex);
    case Qt::EditRole: return q->valueAt(row, fieldIndex);
    case Qt::TextAlignmentRole:
        if (isNumeric(q->field(fieldIndex).dataType()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Query* q = bound_;
    if (!q || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        // Moves only when needed, because a move posts the pending edit, and setting a second cell
        // of the same row must stay within that edit.
        if (q->recNo() != index.row() + 1)
            q->setRecNo(index.row() + 1);
        if (q->state() == DataSetState::Browse) {
            if (!source_->autoEdit)
                return false;
            q->edit();
        }
        q->field(columnFields_[index.column()]).setValue(value);
    } catch (const Abort&) {
        return false;
    }
    return true;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    Query* q = bound_;
    if (!q || section < 0 || section >= columnCount())
        return {};
    return q->field(columnFields_[section]).displayLabel;
}

// Lookup fields stay editable, since setting them fills their keys. autoEdit is not considered
// here but in setData, so an editable cell can still refuse a value.
Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    Query* q = bound_;
    if (!q || !index.isValid() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Field& f = q->field(columnFields_[index.column()]);
    if (!f.readOnly && f.kind() != FieldKind::Calculated && source_ && source_->enabled)
        result |= Qt::ItemIsEditable;
    return result;
}

// The comparison ends the circle of view and dataset informing each other: a row that is already
// current causes no move. Row -1 corresponds to record number 0 of an empty dataset.
void QueryModel::setCurrentRow(int row)
{
    if (Query* q = bound_; q && q->active() && q->recNo() != row + 1)
        q->setRecNo(row + 1);
}

}  // namespace db
