#pragma once

// A database that refuses a change, as a rule of the schema would, for the
// tests of what a failed save keeps and shows.

#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace testsupport {

// Before each `event` ("insert", "update" or "delete") on `table` for which
// `condition` holds (an SQL condition over NEW or OLD; empty: always), a
// trigger raises an exception carrying `message`, so the statement fails
// with it. Committed retaining: open datasets stay open.
void refuseChanges(db::Database& database, db::Transaction& transaction, const QString& table, const QString& event,
                   const QString& message, const QString& condition = QString());

}  // namespace testsupport
