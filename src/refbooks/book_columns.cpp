/*
 * Rebuilds a grid's columns from the query's fields, passing over those whose visible flag is off.
 */
#include "refbooks/book_columns.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

namespace refbooks {

void showVisibleFields(ui::TDBGridEh& grid, db::Query& query)
{
    grid.clearColumns();
    for (db::Field* field : query.fields())
        if (field->visible)
            grid.addColumn(field->fieldName());
}

}  // namespace refbooks
