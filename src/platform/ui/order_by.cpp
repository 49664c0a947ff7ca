/*
 * Builds an ORDER BY line from sort terms and swaps it in as the last line of a query's SQL.
 */
#include "platform/ui/order_by.h"

#include "platform/db/query.h"

#include <QStringList>

namespace ui {

QString orderByClause(const std::vector<OrderTerm>& terms)
{
    QStringList parts;
    for (const OrderTerm& term : terms)
        parts << (term.descending ? term.expression + QStringLiteral(" DESC ") : term.expression);
    if (parts.isEmpty())
        return QString();
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

void replaceOrderByLine(db::Query& query, const QString& clause)
{
    const bool wasOpen = query.active();
    // The open state is read first: the query is closed before its text changes and is opened
    // again only if it was open.
    if (wasOpen)
        query.close();
    QStringList& lines = query.sql();
    if (lines.isEmpty())
        lines << clause;
    else
        lines.last() = clause;
    if (wasOpen)
        query.open();
}

}  // namespace ui
