#pragma once

// Reading back what a test stored, for its checks. A statement runs on the
// given transaction, or on the database's default one when none is given.

#include "support/db/temp_database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace testsupport {

// The first column of the first row of `sql`; a null value when there is no row.
QVariant scalar(db::Database& database, const QString& sql, db::Transaction* transaction = nullptr);
QVariant scalar(TempDatabase& database, const QString& sql);
// The first column of every row of `sql`, as text.
QStringList column(db::Database& database, const QString& sql, db::Transaction* transaction = nullptr);
// The rows of "select count(*) from " + `from`, e.g. countRows(db, "KARTA where NOM = 1").
qint64 countRows(db::Database& database, const QString& from, db::Transaction* transaction = nullptr);
qint64 countRows(TempDatabase& database, const QString& from);

// The first value of `sql` as text (as a field shows it), read on a
// connection of its own: only what was committed is seen. Empty when there
// is no row.
QString committed(const TempDatabase& database, const QString& sql);
qint64 countCommitted(const TempDatabase& database, const QString& from);

}  // namespace testsupport
