#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace db {

class DataSource;
class Query;

// Presents a dataset to a QTableView: one row per record fetched (rows
// fetched in slices join as they come), one column per visible field (or
// per field named in setColumns). The view's current row
// and the dataset's current record are kept the same by the grid, which
// calls setCurrentRow() and listens to currentRowChanged().
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(DataSource* source, QObject* parent = nullptr);

    void setColumns(const QStringList& fieldNames);  // empty: the visible fields
    QStringList columns() const;                     // the field names of the shown columns
    int fieldIndexOfColumn(int column) const;        // -1 when not open
    Query* query() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;  // DisplayRole: display text; EditRole: value
    // Moves to the row, starts an edit when the source allows (autoEdit)
    // and sets the field. A silent abort of a handler gives false; other
    // errors (a rejected value) propagate to the caller.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setCurrentRow(int row);  // moves the dataset

signals:
    void currentRowChanged(int row);

private:
    void rebind();
    void reset();
    void updateColumns();
    QPointer<DataSource> source_;
    QPointer<Query> bound_;  // the dataset whose signals are connected
    QStringList columnNames_;
    std::vector<int> columnFields_;  // field index per column
    int rowCount_ = 0;               // follows the dataset's signals, as views require
    // The dataset tells of an inserted or removed row after the fact; while
    // the view is told beforehand, the model still shows the rows as they were.
    int insertedRow_ = -1;
    int removedRow_ = -1;
    int datasetRow(int row) const;  // -1 for the removed row
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace db
