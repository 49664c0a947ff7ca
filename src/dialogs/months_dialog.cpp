/*
 * Asks for a number of months and leaves it, negated, in the shared KolMes. Input is held to
 * digits twice: the event filter answers a typed non-digit with a message, and the validator
 * covers text that arrives without key presses. BitBtn1Click still checks the conversion, because
 * digits alone do not guarantee a number that fits an int.
 */
#include "dialogs/months_dialog.h"

#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "settings/shared_settings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

namespace {

QLabel* emphasisedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: maroon;"));
    return label;
}

// Keys that type a character other than a digit; Enter and Backspace are
// no characters here, and control keys (Esc, Tab) keep their dialog role.
bool typesNonDigit(const QKeyEvent& key)
{
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    // Compared with '0' to '9' directly, since QChar::isDigit would also accept digits of other
    // scripts.
    return !(typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9');
}

}  // namespace

TForm5::TForm5(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Form5"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Pasted text is held to digits as well.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    // The filter sees a key before the edit does, so the message appears instead of the validator
    // silently dropping the character.
    Edit1->installEventFilter(this);

    const ui::DialogButtons buttons = ui::addDialogButtons(*this, QStringLiteral("Cancel"));
    connect(buttons.ok, &QPushButton::clicked, this, &TForm5::BitBtn1Click);

    auto* row = new QHBoxLayout;
    row->addWidget(emphasisedLabel(QStringLiteral("Не являлись на прием в течение"), this));
    row->addWidget(Edit1);
    row->addWidget(emphasisedLabel(QStringLiteral("месяцев"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons.box);
}

void TForm5::FormShow()
{
    Edit1->clear();
    Edit1->setFocus();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress && typesNonDigit(static_cast<const QKeyEvent&>(*event))) {
        ui::messageBox(QStringLiteral("Вводите только цифры."), ui::MsgKind::Information, ui::mbOK, this);
        // Returning true stops the key from reaching the edit.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm5::BitBtn1Click()
{
    bool ok = false;
    const int months = Edit1->text().toInt(&ok);
    // Fails for an empty box and for values above 2147483647, such as 3000000000; the dialog then
    // stays open for another try.
    if (!ok) {
        ui::messageBox(QStringLiteral("\"%1\" не является целым числом.").arg(Edit1->text()), ui::MsgKind::Error,
                       ui::mbOK, this);
        return;
    }
    // Typing 6 stores -6; typing 0 stores 0, the value that cancelling leaves too.
    KolMes = -months;
    accept();
}

void TForm5::reject()
{
    KolMes = 0;
    QDialog::reject();
}
