#pragma once

#include <QString>
#include <vector>

namespace db {
class Query;
}

namespace ui {

// One term of an ordering: an SQL expression (a column position such as
// "2", a quoted name, or a form's own expression like "s.name") and its
// direction.
struct OrderTerm {
    QString expression;
    bool descending = false;
};

// " ORDER BY 2 DESC , 1" for the terms in order; "" when there is none.
QString orderByClause(const std::vector<OrderTerm>& terms);

// Replaces the last line of the dataset's SQL with `clause` and, when the
// dataset was open, reopens it. The register keeps each sortable query's
// ordering on its last line for this.
void replaceOrderByLine(db::Query& query, const QString& clause);

}  // namespace ui
