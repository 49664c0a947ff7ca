/*
 * Binds a tick to a field's text: a click asks the link for edit mode, flips the mark, then writes
 * it out through writeToField.
 */
#include "platform/ui/db_check_box.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

namespace ui {

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent), DataControl(this)
{
    link_->readFromField = [this] { showField(); };
    link_->writeToField = [this] { field()->setAsString(isChecked() ? valueChecked_ : valueUnchecked_); };
    showField();
}

void TDBCheckBox::setValues(const QString& valueChecked, const QString& valueUnchecked)
{
    valueChecked_ = valueChecked;
    valueUnchecked_ = valueUnchecked;
    link_->reset();
}

void TDBCheckBox::setReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

void TDBCheckBox::nextCheckState()
{
    if (!link_->edit())
        return;
    // The mark must flip before updateRecord(), as writeToField reads isChecked().
    QCheckBox::nextCheckState();
    link_->setModified();
    link_->updateRecord();
}

void TDBCheckBox::showField()
{
    const db::Field* f = field();
    // setChecked() bypasses nextCheckState(), so showing a field starts no edit.
    setChecked(f && f->asString().compare(valueChecked_, Qt::CaseInsensitive) == 0);
}

}  // namespace ui
