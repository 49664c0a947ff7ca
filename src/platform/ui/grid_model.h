#pragma once

#include <QIdentityProxyModel>

namespace db {
class Field;
class QueryModel;
}  // namespace db

namespace ui {

class TDBGridEh;
class TColumnEh;

// What the grid's columns add to the dataset's model: check boxes, texts of
// pick-list keys, titles with sort markers, read-only columns, and errors
// of a rejected value shown instead of escaping into the view.
class GridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridModel(TDBGridEh* grid, db::QueryModel* source);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell's text as the grid shows it; a check box shows its stored text.
    QString displayText(const QModelIndex& index) const;
    // Stores a typed text: "" is NULL for a field that is not text.
    bool setText(const QModelIndex& index, const QString& text);

    void refreshHeader() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    void refreshHeader(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

private:
    const TColumnEh* columnAt(int section) const;
    TDBGridEh* grid_;  // not owned: the grid owns the model
};

}  // namespace ui
