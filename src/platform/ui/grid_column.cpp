/*
 * Holds the settings of one grid column; setters that affect its look or editing store the value,
 * then report to the grid through changed(), and return the column so that calls can be chained.
 * The grid pointer is used without a null test, so a column must not outlive its grid.
 */
#include "platform/ui/grid_column.h"

#include "platform/db/field.h"
#include "platform/ui/db_grid.h"

namespace ui {

TColumnEh::TColumnEh(TDBGridEh* grid, const QString& fieldName) : grid_(grid), fieldName_(fieldName) {}

TColumnEh& TColumnEh::setTitle(const QString& title)
{
    title_ = title;
    changed();
    return *this;
}

QString TColumnEh::title() const
{
    // Setting an empty title brings the field's label back; with no field found, the bare field
    // name is shown.
    if (!title_.isEmpty())
        return title_;
    const db::Field* f = grid_->fieldOf(*this);
    return f ? f->displayLabel : fieldName_;
}

TColumnEh& TColumnEh::setColor(const QColor& background)
{
    color_ = background;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setFontColor(const QColor& text)
{
    fontColor_ = text;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setWidth(int pixels)
{
    width_ = pixels;
    changed();
    return *this;
}

int TColumnEh::width() const
{
    return width_;
}

TColumnEh& TColumnEh::setVisible(bool visible)
{
    visible_ = visible;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setCheckBox(const QString& checked, const QString& unchecked)
{
    checkBox_ = true;
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setPickList(const QStringList& texts, const QStringList& keys)
{
    // Texts and keys pair up by position: with texts "Yes", "No" and keys "1", "0", choosing "No"
    // stores "0". Leaving out the keys clears earlier ones.
    pickList_ = texts;
    keyList_ = keys;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setEditButton(bool on)
{
    editButton_ = on;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setFooter(FooterValue value, const QString& text)
{
    footerValue_ = value;
    // The text is replaced too, so switching to Sum without one drops an earlier text.
    footerText_ = text;
    changed();
    return *this;
}

TColumnEh& TColumnEh::setSortExpression(const QString& expression)
{
    // Changes nothing in the cells, so the grid is not told.
    sortExpression_ = expression;
    return *this;
}

void TColumnEh::changed()
{
    grid_->columnChanged(*this);
}

}  // namespace ui
