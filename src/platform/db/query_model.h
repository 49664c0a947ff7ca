#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace db {

class DataSource;
class Query;

// Presents a dataset to a QTableView: one row per record, one column per
// visible field (or per field named in setColumns). The view's current row
// and the dataset's current record are kept the same by the grid, which
// calls setCurrentRow() and listens to currentRowChanged().
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(DataSource* source, QObject* parent = nullptr);

    void setColumns(const QStringList& fieldNames);  // empty: the visible fields
    QStringList columns() const;
    int fieldIndexOfColumn(int column) const;         // -1 when not open
    Query* query() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;  // DisplayRole: display text; EditRole: value
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setCurrentRow(int row);  // moves the dataset

signals:
    void currentRowChanged(int row);

private:
    void rebind();
    QPointer<DataSource> source_;
    QStringList columnNames_;
};

}  // namespace db
