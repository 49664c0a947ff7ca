/*
 * Forwards a control's data binding to a FieldDataLink, which it creates as the control's child,
 * so the control's destruction frees it.
 */
#include "platform/ui/data_control.h"

#include "platform/ui/field_data_link.h"

namespace ui {

DataControl::DataControl(QWidget* control) : link_(new FieldDataLink(control)) {}

void DataControl::setDataSource(db::DataSource* source)
{
    link_->setDataSource(source);
}
db::DataSource* DataControl::dataSource() const
{
    return link_->dataSource();
}
void DataControl::setDataField(const QString& fieldName)
{
    link_->setFieldName(fieldName);
}
QString DataControl::dataField() const
{
    return link_->fieldName();
}
db::Field* DataControl::field() const
{
    return link_->field();
}

void DataControl::setLinkReadOnly(bool readOnly)
{
    link_->readOnly = readOnly;
    link_->reset();
}

bool DataControl::beginUserChange()
{
    // A refused edit resets the link, and the caller must then drop its change; setModified()
    // comes only after edit() has agreed.
    if (!link_->edit()) {
        link_->reset();
        return false;
    }
    link_->setModified();
    return true;
}

}  // namespace ui
