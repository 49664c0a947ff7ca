#pragma once

#include "platform/db/database.h"

#include <QDialog>

class QLineEdit;

namespace ui {

// The database login prompt: caption "Database Login", the database's name,
// the user name (prefilled, changeable) and the password. Controls:
// "UserName", "Password", "OKButton", "CancelButton".
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(const db::LoginRequest& request, QWidget* parent = nullptr);
    QString userName() const;
    QString password() const;

private:
    QLineEdit* userName_;  // owned by the dialog
    QLineEdit* password_;  // owned by the dialog
};

// Asks for the login through the modal service; false when cancelled.
bool promptLogin(db::LoginRequest& request);

// Makes promptLogin the dataset layer's login provider.
void installLoginPrompt();

}  // namespace ui
