#include "platform/ui/db_text.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

namespace ui {

TDBText::TDBText(QWidget* parent) : QLabel(parent), link_(new FieldDataLink(this))
{
    setTextFormat(Qt::PlainText);
    link_->readOnly = true;
    link_->readFromField = [this] {
        const db::Field* f = field();
        setText(f ? f->displayText() : QString());
    };
}

void TDBText::setDataSource(db::DataSource* source) { link_->setDataSource(source); }
db::DataSource* TDBText::dataSource() const { return link_->dataSource(); }
void TDBText::setDataField(const QString& fieldName) { link_->setFieldName(fieldName); }
QString TDBText::dataField() const { return link_->fieldName(); }
db::Field* TDBText::field() const { return link_->field(); }

}  // namespace ui
