/*
 * Shows a field in a line edit and writes the text back through the callbacks of the link.
 * showField takes the mask, the length limit and the form of the text from the field, and
 * storeText converts the text by the same mask_. Focus changes run showField again unless there
 * are unsaved changes.
 */
#include "platform/ui/db_edit.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

#include <QFocusEvent>

namespace ui {

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent), DataControl(this)
{
    link_->readFromField = [this] { showField(); };
    link_->writeToField = [this] { storeText(); };
    connect(this, &QLineEdit::textEdited, this, [this] { beginUserChange(); });
    connect(this, &QLineEdit::returnPressed, link_, &FieldDataLink::updateRecord);
    showField();
}

void TDBEdit::setReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

void TDBEdit::showField()
{
    const db::Field* f = field();
    mask_ = EditMask(f ? f->editMask : QString());
    if (inputMask() != mask_.qtInputMask())
        setInputMask(mask_.qtInputMask());
    // Only an unmasked string field limits the length by its size; otherwise the limit is
    // QLineEdit's default, 32767.
    setMaxLength(f && f->dataType() == db::FieldType::String && f->size() > 0 && mask_.isEmpty() ? f->size() : 32767);
    const QString shown = !f                 ? QString()
                          : !mask_.isEmpty() ? mask_.editText(f->asString())
                          : hasFocus()       ? f->asString()
                                             : f->displayText();
    // Setting the same text again would lose the user's selection.
    if (shown != (mask_.isEmpty() ? text() : displayText())) {
        setText(shown);
        setCursorPosition(0);
    }
    QLineEdit::setReadOnly(!link_->canModify());
}

void TDBEdit::storeText()
{
    db::Field* f = field();
    if (mask_.isEmpty()) {
        f->setAsString(text());
        return;
    }
    // The check comes before the write, so an incomplete entry leaves the field's value as it was.
    if (!mask_.isComplete(displayText()))
        throw db::DatabaseError(QStringLiteral("Значение \"%1\" введено не полностью.").arg(displayText()));
    f->setAsString(mask_.storedValue(displayText()));
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focused, the box shows the value to edit rather than its display form.
    if (!link_->isModified() && event->reason() != Qt::PopupFocusReason)
        showField();
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // hasFocus() is already false here, so an unmasked field goes back to its display text. A
    // popup such as the context menu takes the focus only for a while and does not switch the
    // text.
    if (!link_->isModified() && event->reason() != Qt::PopupFocusReason)
        showField();
}

}  // namespace ui
