/*
 * Moves a value between a combo box and its field through the two callbacks of the link: showField
 * fills the box, and storeValue writes the box back. A user's choice or typing must first pass
 * beginUserChange, while loading_ keeps the code's own changes to the box from counting as the
 * user's.
 */
#include "platform/ui/db_combo_box.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace ui {

TDBComboBoxEh::TDBComboBoxEh(QWidget* parent) : QComboBox(parent), DataControl(this)
{
    link_->readFromField = [this] { showField(); };
    link_->writeToField = [this] { storeValue(); };
    connect(this, &QComboBox::activated, this, &TDBComboBoxEh::choose);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (loading_ || !lineEdit() || !lineEdit()->isModified())
            return;
        beginUserChange();
    });
    showField();
}

void TDBComboBoxEh::setItems(const QStringList& texts)
{
    {
        const QScopedValueRollback loading(loading_, true);
        clear();
        addItems(texts);
    }
    link_->reset();
}

void TDBComboBoxEh::setKeyItems(const QStringList& keys)
{
    keys_ = keys;
    link_->reset();
}

void TDBComboBoxEh::setReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

void TDBComboBoxEh::choose(int index)
{
    if (!beginUserChange())
        return;
    // The index is set again because a showField run by beginUserChange would have put the field's
    // old value back.
    setCurrentIndex(index);
    link_->updateRecord();
}

void TDBComboBoxEh::showField()
{
    const db::Field* f = field();
    const QString value = f ? f->asString() : QString();
    {
        const QScopedValueRollback loading(loading_, true);
        const int index = keys_.isEmpty() ? findText(value) : int(keys_.indexOf(value));
        // With more keys than texts a key can lie past the last item; the box then has no
        // selection.
        setCurrentIndex(index < count() ? index : -1);
        if (isEditable())
            setEditText(index >= 0 ? itemText(index) : (keys_.isEmpty() ? value : QString()));
    }
    // Typed text is written when the edit part is left; without a writable
    // field the text cannot change.
    if (QLineEdit* edit = lineEdit()) {
        edit->installEventFilter(link_);
        edit->setReadOnly(!link_->canModify());
    }
}

void TDBComboBoxEh::storeValue()
{
    db::Field* f = field();
    // Typed text need not match the current item, so an editable box looks its text up; with keys,
    // a text not in the list stores an empty string.
    const int index = isEditable() ? findText(currentText()) : currentIndex();
    if (!keys_.isEmpty()) {
        f->setAsString(index >= 0 && index < keys_.size() ? keys_[index] : QString());
        return;
    }
    f->setAsString(currentText());
}

}  // namespace ui
