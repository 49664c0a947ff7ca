/*
 * Supplies the grid's cell editors and draws the "..." button of columns that have one.
 * createEditor() picks a combo box for pick lists and lookup fields and a line edit for the rest;
 * setEditorData() fills it, and setModelData() writes the result back through the model, or
 * through the grid for a lookup key. The last two tell the editors apart by widget type and column
 * settings, so their cases must match those of createEditor().
 */
#include "platform/ui/grid_delegate.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

// The rows of a lookup field's list: the texts of the shown fields (the
// result field when none are named) and the key.
void fillLookupList(QComboBox& box, const db::Field& field, const QStringList& shownFields)
{
    db::Query* list = field.lookupDataSet;
    // The key stays null when there is no list, the list is closed or it lacks the key field. No
    // shown field is then looked up either.
    const db::Field* key = list && list->active() ? list->findField(field.lookupKeyFields) : nullptr;
    std::vector<int> shown;
    for (const QString& name : shownFields.isEmpty() ? QStringList{field.lookupResultField} : shownFields)
        if (const db::Field* f = key ? list->findField(name) : nullptr)
            shown.push_back(f->index());
    // The blank row is added before the early return, so index 0 is the empty choice even when the
    // list cannot be read. setEditorData() selects it for a null key.
    box.addItem(QString(), QVariant());
    // An empty result also covers a missing list or key, which is why the loop below can use both
    // pointers untested.
    if (shown.empty())
        return;
    for (int row = 0; row < list->recordCount(); ++row) {
        QStringList texts;
        for (int index : shown)
            texts << list->displayTextAt(row, index);
        // The key travels as item data, so rows with equal texts still store their own keys.
        box.addItem(texts.join(QStringLiteral("  ")), list->valueAt(row, key->index()));
    }
}

}  // namespace

GridDelegate::GridDelegate(TDBGridEh* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TColumnEh& column = grid_->column(index.column());
    const db::Field* field = grid_->fieldOf(column);
    // A pick list wins over a lookup field when a column has both.
    if (column.hasPickList()) {
        auto* box = new QComboBox(parent);
        box->addItems(column.pickList());
        // Typed text has no key to store, so free text is allowed only in a list without keys.
        box->setEditable(column.keyList().isEmpty());
        return box;
    }
    if (field && field->kind() == db::FieldKind::Lookup) {
        auto* box = new QComboBox(parent);
        fillLookupList(*box, *field, column.dropDownFields());
        return box;
    }
    return new QLineEdit(parent);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const TColumnEh& column = grid_->column(index.column());
    const db::Field* field = grid_->fieldOf(column);
    auto* model = static_cast<const GridModel*>(index.model());
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box && field && field->kind() == db::FieldKind::Lookup) {
        // The grid's row is the dataset's current row while a cell is edited.
        const db::Field* key = grid_->dataSet() ? grid_->dataSet()->findField(field->keyFields) : nullptr;
        // A key that is not in the list gives -1, which leaves nothing selected, unlike the blank
        // row chosen for a null key.
        box->setCurrentIndex(key && !key->isNull() ? box->findData(key->value()) : 0);
        return;
    }
    if (box) {
        const QString shown = model->displayText(index);
        const int at = box->findText(shown);
        // A text missing from the list gives -1. An editable box still shows it through
        // setEditText(); a list with keys shows no selection, and setModelData() then leaves the
        // stored value alone.
        box->setCurrentIndex(at);
        if (box->isEditable())
            box->setEditText(shown);
        return;
    }
    auto* edit = static_cast<QLineEdit*>(editor);
    // The grid's row is the dataset's current row while a cell is edited.
    edit->setText(field ? field->asString() : model->displayText(index));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* gridModel = static_cast<GridModel*>(model);
    const TColumnEh& column = grid_->column(index.column());
    db::Field* field = grid_->fieldOf(column);
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box && column.hasPickList()) {
        const QStringList keys = column.keyList();
        if (keys.isEmpty())
            gridModel->setText(index, box->currentText());
        else if (box->currentIndex() >= 0)
            gridModel->setText(index, keys.value(box->currentIndex()));
        return;
    }
    if (box && field && field->kind() == db::FieldKind::Lookup) {
        // Choosing the blank row passes an invalid QVariant as the key.
        grid_->setLookupKey(*field, box->currentData());
        return;
    }
    gridModel->setText(index, static_cast<QLineEdit*>(editor)->text());
}

bool GridDelegate::showsEditButton(const QModelIndex& index) const
{
    // Only the row is compared, so each button column of the current row shows its button, not
    // just the current cell.
    return grid_->column(index.column()).hasEditButton() && grid_->currentIndex().row() == index.row();
}

QRect GridDelegate::editButtonRect(const QRect& cell)
{
    // Square at the right edge, at most 20 pixels wide. QRect::right() is the last pixel inside,
    // hence the + 1: a cell from x 100 to 179, 24 high, gives side 20 and a button from 160 to
    // 179.
    const int side = qMin(cell.height(), 20);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell is painted first so that the button lies on top of it.
    QStyledItemDelegate::paint(painter, option, index);
    if (!showsEditButton(index))
        return;
    QStyleOptionButton button;
    button.rect = editButtonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && showsEditButton(index)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Uses the same rectangle as paint(), so the clickable area is the drawn one. Returning
        // true ends the handling here; a release elsewhere in the cell gets the standard
        // treatment.
        if (editButtonRect(option.rect).contains(mouse->position().toPoint())) {
            emit grid_->editButtonClicked(index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace ui
