#pragma once

#include <QString>

// The login of the laboratory database from the settings file. The
// password is a secret: it is taken only from a file of the user's own that
// neither group nor others may read or write, in a folder no one else may
// write (as ssh treats its keys); otherwise `refusal` explains why, and the
// caller shows that text instead of connecting. The password is never to be
// shown or logged.
struct LabLogin {
    QString userName;  // "DBUser_Lab"
    QString password;  // "DBPassword_Lab"; empty when refused
    QString refusal;   // empty when the login may be used

    bool usable() const { return refusal.isEmpty(); }
};

LabLogin readLabLogin(const QString& iniPath);
