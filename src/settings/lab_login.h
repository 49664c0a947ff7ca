#pragma once

#include <QString>

// The login of the laboratory database from the settings file. The
// password is a secret: it is taken only when the file is readable by its
// owner alone (as ssh and libpq treat their secret files); otherwise
// `refusal` explains why, and the caller shows that text instead of
// connecting. The password is never to be shown or logged.
struct LabLogin {
    QString userName;   // "DBUser_Lab"
    QString password;   // "DBPassword_Lab"; empty when refused
    QString refusal;    // empty when the login may be used

    bool usable() const { return refusal.isEmpty(); }
};

LabLogin readLabLogin(const QString& iniPath);
