/*
 * Asks the user for a database login and hands the answer back in the request.
 * installLoginPrompt() registers promptLogin() with the database layer; promptLogin() runs the
 * dialog, which starts from the request's values, and reads it only once it was accepted.
 */
#include "platform/ui/login_dialog.h"

#include "platform/ui/modal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

LoginDialog::LoginDialog(const db::LoginRequest& request, QWidget* parent)
    : QDialog(parent), userName_(new QLineEdit(request.userName)), password_(new QLineEdit)
{
    setObjectName("LoginDialog");
    setWindowTitle("Database Login");
    userName_->setObjectName("UserName");
    password_->setObjectName("Password");
    password_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow("Database:", new QLabel(request.databaseName));
    form->addRow("User Name:", userName_);
    form->addRow("Password:", password_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKButton");
    // Without this the button's text would follow the platform and the translation in use.
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The fields, labels and buttons were made without a parent; setting the layout on the dialog
    // makes them its children, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The user name is given; the password is what the user types first.
    password_->setFocus();
}

QString LoginDialog::userName() const
{
    return userName_->text();
}
QString LoginDialog::password() const
{
    return password_->text();
}

bool promptLogin(db::LoginRequest& request)
{
    LoginDialog dialog(request);
    // On cancel the request is left as it came, so a false result carries no half-typed login.
    if (showModal(dialog) != QDialog::Accepted)
        return false;
    request.userName = dialog.userName();
    request.password = dialog.password();
    return true;
}

void installLoginPrompt()
{
    db::Database::setLoginProvider(&promptLogin);
}

}  // namespace ui
