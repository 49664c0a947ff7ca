#include "platform/ui/db_memo.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

namespace ui {

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldDataLink(this))
{
    link_->readFromField = [this] { showField(); };
    link_->writeToField = [this] {
        QString text = toPlainText();
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        field()->setAsString(text);
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        if (link_->edit())
            link_->setModified();
        else
            link_->reset();
    });
    showField();
}

void TDBMemo::setDataSource(db::DataSource* source) { link_->setDataSource(source); }
db::DataSource* TDBMemo::dataSource() const { return link_->dataSource(); }
void TDBMemo::setDataField(const QString& fieldName) { link_->setFieldName(fieldName); }
QString TDBMemo::dataField() const { return link_->fieldName(); }
db::Field* TDBMemo::field() const { return link_->field(); }

void TDBMemo::setReadOnly(bool readOnly)
{
    link_->readOnly = readOnly;
    link_->reset();
}

void TDBMemo::showField()
{
    const db::Field* f = field();
    QString text = f ? f->asString() : QString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    loading_ = true;
    if (toPlainText() != text)
        setPlainText(text);
    loading_ = false;
    QPlainTextEdit::setReadOnly(!link_->canModify());
}

}  // namespace ui
