/*
 * Holds a query's design ordering line while a grid's sort markers replace it; remember comes
 * first, then apply, and restore ends the cycle.
 */
#include "refbooks/design_order.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/order_by.h"

namespace refbooks {

namespace {

QString lastLine(db::Query& query)
{
    return query.sql().isEmpty() ? QString() : query.sql().constLast();
}

}  // namespace

void DesignOrder::remember(db::Query& query)
{
    query_ = &query;
    designLine_ = lastLine(query);
}

void DesignOrder::apply(const ui::TDBGridEh& grid)
{
    if (query_)
        ui::replaceOrderByLine(*query_, grid.orderByClause());
}

void DesignOrder::restore()
{
    // An unchanged line is left alone, which spares an open dataset a reopening.
    if (query_ && lastLine(*query_) != designLine_)
        ui::replaceOrderByLine(*query_, designLine_);
    query_.clear();
}

}  // namespace refbooks
