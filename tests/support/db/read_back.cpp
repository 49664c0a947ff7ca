/*
 * Runs queries for test checks and reduces each result to one value, one column or a row count.
 * The overloads taking a test database forward to those taking a connection and transaction, and
 * the counts are built on the single-value readers.
 */
#include "support/db/read_back.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace testsupport {

namespace {

QString countSql(const QString& from)
{
    return QStringLiteral("select count(*) from ") + from;
}

}  // namespace

QVariant scalar(db::Database& database, const QString& sql, db::Transaction* transaction)
{
    db::Statement statement(QStringLiteral("scalar"), &database, transaction);
    statement.setSql(sql);
    statement.execQuery();
    // Being at the end straight after execution means that no row came back; the null value then
    // lets callers tell this from a stored empty text.
    return statement.eof() ? QVariant() : statement.field(0).value();
}

QVariant scalar(TempDatabase& database, const QString& sql)
{
    return scalar(database.database(), sql, &database.transaction());
}

QStringList column(db::Database& database, const QString& sql, db::Transaction* transaction)
{
    db::Statement statement(QStringLiteral("column"), &database, transaction);
    statement.setSql(sql);
    statement.execQuery();
    QStringList values;
    for (; !statement.eof(); statement.next())
        values << statement.field(0).asString();
    return values;
}

qint64 countRows(db::Database& database, const QString& from, db::Transaction* transaction)
{
    return scalar(database, countSql(from), transaction).toLongLong();
}

qint64 countRows(TempDatabase& database, const QString& from)
{
    return countRows(database.database(), from, &database.transaction());
}

QString committed(const TempDatabase& database, const QString& sql)
{
    // Declared in the order connection, transaction, statement, these locals are destroyed in
    // reverse, so neither the statement nor the transaction outlives what it runs on.
    db::Database other(QStringLiteral("committed"));
    other.databaseName = database.path();
    other.params = database.params();
    db::Transaction transaction(QStringLiteral("committedTransaction"), &other);
    transaction.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    db::Statement statement(QStringLiteral("committed"), &other, &transaction);
    statement.setSql(sql);
    statement.execQuery();
    return statement.eof() ? QString() : statement.field(0).asString();
}

qint64 countCommitted(const TempDatabase& database, const QString& from)
{
    // The count arrives as text and is converted back, so "3" gives 3.
    return committed(database, countSql(from)).toLongLong();
}

}  // namespace testsupport
