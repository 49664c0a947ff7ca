#pragma once

#include <QStyledItemDelegate>

namespace ui {

class TDBGridEh;

// Editors of the grid's cells: a line edit for plain fields (dates
// dd.MM.yyyy, numbers with a decimal comma), a drop-down for pick-list and
// lookup columns; and the edit button of a column that has one.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(TDBGridEh* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the edit button of a cell is drawn.
    static QRect editButtonRect(const QRect& cell);

private:
    bool showsEditButton(const QModelIndex& index) const;
    TDBGridEh* grid_;  // not owned
};

}  // namespace ui
