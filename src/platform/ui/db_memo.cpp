/*
 * Shows a text field in a multi-line editor and writes it back, converting line ends both ways:
 * the widget works with bare line feeds, the field receives CR LF pairs.
 */
#include "platform/ui/db_memo.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

#include <QScopedValueRollback>

namespace ui {

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), DataControl(this)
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
        beginUserChange();
    });
    showField();
}

void TDBMemo::setReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

void TDBMemo::showField()
{
    const db::Field* f = field();
    QString text = f ? f->asString() : QString();
    // Pairs go first; replacing lone carriage returns first would turn each pair into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    {
        // setPlainText emits textChanged, which would otherwise be taken for typing by the user.
        const QScopedValueRollback loading(loading_, true);
        if (toPlainText() != text)
            setPlainText(text);
    }
    QPlainTextEdit::setReadOnly(!link_->canModify());
}

}  // namespace ui
