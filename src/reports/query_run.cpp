/*
 * Checks a query text on a separate statement before the result dataset runs it.
 */
#include "reports/query_run.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace reports {

void openSelect(db::Query& result, db::Transaction& readOnly, const QStringList& lines)
{
    if (readOnly.inTransaction())
        readOnly.commit();
    result.close();
    result.transaction = &readOnly;
    result.setSql(lines);
    // The check prepares the text without executing it. When it refuses, `result` stays closed and
    // already holds the refused text.
    db::Statement check(QStringLiteral("QueryCheck"), result.database, &readOnly);
    check.setSql(lines);
    check.prepare();
    if (!check.isSelect())
        throw std::runtime_error("Выполнять можно только запрос на выборку данных (SELECT).");
    result.open();
}

}  // namespace reports
