/*
 * Sits between the dataset's model and the grid's view, overlaying the grid's column settings on
 * what the source answers. Reads ask the column first and fall through to the source when it has
 * nothing to say. Writes turn a check state or typed text into a stored value, then go through one
 * guarded call to the source. Column settings are read from the grid on each call, so nothing is
 * cached here.
 */
#include "platform/ui/grid_model.h"

#include "platform/db/field.h"
#include "platform/db/query_model.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"

#include <QApplication>
#include <QStyle>

namespace ui {

GridModel::GridModel(TDBGridEh* grid, db::QueryModel* source) : QIdentityProxyModel(grid), grid_(grid)
{
    setSourceModel(source);
}

const TColumnEh* GridModel::columnAt(int section) const
{
    // Null for a section outside the grid's columns, including the -1 of an invalid index; callers
    // then use the source's answer.
    return section >= 0 && section < grid_->columnCount() ? &grid_->column(section) : nullptr;
}

QString GridModel::displayText(const QModelIndex& index) const
{
    const TColumnEh* column = columnAt(index.column());
    // data() blanks a check box's display text, so the stored text is read from the source
    // directly.
    if (column && column->isCheckBox())
        return QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    return data(index, Qt::DisplayRole).toString();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const TColumnEh* column = columnAt(index.column());
    if (!column)
        return QIdentityProxyModel::data(index, role);
    if (column->isCheckBox()) {
        if (role == Qt::DisplayRole)
            return QVariant();
        if (role == Qt::CheckStateRole) {
            const QString value = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
            if (value == column->checkedValue())
                return Qt::Checked;
            // A value matching neither text, such as NULL when neither text is empty, shows as
            // partially checked.
            return value == column->uncheckedValue() ? Qt::Unchecked : Qt::PartiallyChecked;
        }
    }
    if (role == Qt::BackgroundRole && column->color().isValid())
        return column->color();
    if (role == Qt::ForegroundRole && column->fontColor().isValid())
        return column->fontColor();
    if (role == Qt::TextAlignmentRole && column->alignment())
        return QVariant::fromValue(column->alignment());
    if (role == Qt::DisplayRole && !column->keyList().isEmpty()) {
        const QString key = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
        const qsizetype at = column->keyList().indexOf(key);
        // With keys "1;2" and texts "Yes;No", a stored "2" is found at 1 and shows "No"; an
        // unlisted key shows as itself.
        return at >= 0 ? column->pickList().value(at) : key;
    }
    return QIdentityProxyModel::data(index, role);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const TColumnEh* column = columnAt(index.column());
    QVariant stored = value;
    if (column && column->isCheckBox() && role == Qt::CheckStateRole) {
        // Anything but Checked, partial included, stores the unchecked value. It is written under
        // EditRole because the source is given a field value, not a check state.
        stored = value.toInt() == Qt::Checked ? column->checkedValue() : column->uncheckedValue();
        role = Qt::EditRole;
    }
    try {
        return QIdentityProxyModel::setData(index, stored, role);
    } catch (...) {
        showException(std::current_exception(), grid_);
        return false;
    }
}

bool GridModel::setText(const QModelIndex& index, const QString& text)
{
    const db::Field* f = grid_->fieldOf(grid_->column(index.column()));
    // A column without a field counts as text, so its "" stays an empty string.
    const bool isText = !f || f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo;
    return setData(index, text.isEmpty() && !isText ? QVariant() : QVariant(text), Qt::EditRole);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    const TColumnEh* column = columnAt(index.column());
    if (!column)
        return result;
    const bool editable = (result & Qt::ItemIsEditable) && !column->readOnly() && !grid_->isReadOnly();
    // Cleared first and given back only to editable non-check-box columns, so a check box is
    // toggled and never opens a text editor.
    result &= ~Qt::ItemIsEditable;
    if (column->isCheckBox()) {
        if (editable)
            result |= Qt::ItemIsUserCheckable;
    } else if (editable) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TColumnEh* column = orientation == Qt::Horizontal ? columnAt(section) : nullptr;
    if (!column)
        return QIdentityProxyModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return column->title();
    if (role == Qt::DecorationRole) {
        switch (grid_->sortMarker(section)) {
        case SortMarker::Down: return QApplication::style()->standardIcon(QStyle::SP_ArrowUp);
        case SortMarker::Up: return QApplication::style()->standardIcon(QStyle::SP_ArrowDown);
        case SortMarker::None: return QVariant();
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

}  // namespace ui
