#include "reports/query_run.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/query_names.h"

#include <QSet>
#include <stdexcept>

namespace reports {
namespace {

// The stored procedures, functions and packages of the database: a SELECT
// may call them, and they may take generator values or write through a
// transaction of their own.
const QString kRoutines = QStringLiteral(
    "select rdb$procedure_name from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
    "union select rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0 "
    "union select rdb$package_name from rdb$packages where coalesce(rdb$system_flag, 0) = 0");

// The first routine of the database that `names` calls; empty when none.
QString routineCalled(db::Database* database, db::Transaction& readOnly, const QStringList& names)
{
    const QSet<QString> used(names.cbegin(), names.cend());
    db::Statement routines(QStringLiteral("QueryRoutines"), database, &readOnly);
    routines.setSql(kRoutines);
    for (routines.execQuery(); !routines.eof(); routines.next()) {
        const QString name = routines.field(0).asString().trimmed();
        if (used.contains(name))
            return name;
    }
    return QString();
}

}  // namespace

void openSelect(db::Query& result, db::Transaction& readOnly, const QStringList& lines)
{
    if (readOnly.inTransaction())
        readOnly.commit();
    result.close();
    result.transaction = &readOnly;
    result.setSql(lines);
    const QStringList names = sqlNames(lines.join(QLatin1Char('\n')));
    if (const QString refusal = generatorOrNonSelect(names); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    db::Statement check(QStringLiteral("QueryCheck"), result.database, &readOnly);
    check.setSql(lines);
    check.prepare();
    if (!check.isSelect())
        throw std::runtime_error("Выполнять можно только запрос на выборку данных (SELECT).");
    if (const QString routine = routineCalled(result.database, readOnly, names); !routine.isEmpty())
        throw std::runtime_error(QStringLiteral("Запрос вызывает процедуру или функцию базы данных «%1», а она может "
                                                "изменять данные. Запрос не выполнен: выполнять можно только чтение "
                                                "таблиц.")
                                     .arg(routine)
                                     .toStdString());
    result.open();
}

}  // namespace reports
