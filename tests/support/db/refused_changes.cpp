/*
 * Makes a table refuse one kind of change by creating an exception and a trigger that raises it.
 */
#include "support/db/refused_changes.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace testsupport {

namespace {

void run(db::Database& database, db::Transaction& transaction, const QString& sql)
{
    db::Statement statement(QStringLiteral("refuse"), &database, &transaction);
    statement.setSql(sql);
    statement.execQuery();
}

}  // namespace

void refuseChanges(db::Database& database, db::Transaction& transaction, const QString& table, const QString& event,
                   const QString& message, const QString& condition)
{
    // Table KARTA with event "delete" gives KARTA_NO_DELETE for both objects, so a second call for
    // the same pair in one database fails on the existing name.
    const QString name = table + QStringLiteral("_NO_") + event.toUpper();
    QString literal = message;
    // Doubling the quotes keeps the message inside its SQL literal: can't becomes can''t.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString when = condition.isEmpty() ? QString() : QStringLiteral("if (%1) then ").arg(condition);
    run(database, transaction, QStringLiteral("create exception %1 '%2'").arg(name, literal));
    run(database, transaction,
        QStringLiteral("create trigger %1 for %2 before %3 as begin %4exception %1; end")
            .arg(name, table, event, when));
    transaction.commitRetaining();
}

}  // namespace testsupport
