#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {

// The connection's parameter block: the text parameters of a Database
// ("lc_ctype=WIN1251", "user_name=...", "password=...", "sql_role_name=...")
// in the client library's binary form. The user name and password given
// here take the place of those in the list (the login prompt's answer).
QByteArray connectionBlock(const QStringList& params, const QString& userName, const QString& password);

// The value of "name=value" in a parameter list, ignoring the case of the name.
QString paramValue(const QStringList& params, const QString& name);

// The transaction's parameter block from words such as "read_committed",
// "rec_version", "nowait"; throws DatabaseError for an unknown word.
QByteArray transactionBlock(const QStringList& params);

}  // namespace db
