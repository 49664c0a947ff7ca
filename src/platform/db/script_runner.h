#pragma once

#include <QString>

namespace db {

class Database;
class Transaction;

// Runs an SQL script as isql runs one: statements end with ";" or with the
// terminator that "SET TERM" chooses (so trigger and procedure bodies can
// hold ";"), comments and string literals are skipped when looking for the
// terminator, each DDL statement is committed at once, "COMMIT" and
// "ROLLBACK" end the transaction, and the work left at the end is
// committed. isql's own settings ("SET SQL DIALECT", "SET NAMES",
// "SET AUTODDL" and the like) are accepted and ignored. Throws
// DatabaseError naming the line of the failing statement.
void executeScript(Database& database, Transaction& transaction, const QString& script);

}  // namespace db
