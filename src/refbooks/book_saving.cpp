/*
 * Tells whether a query has unstored changes, saves several queries as one unit of work, or drops
 * what is pending.
 */
#include "refbooks/book_saving.h"

#include "platform/db/query.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/error_display.h"

#include <exception>
#include <vector>

namespace refbooks {

bool hasUnsavedChanges(const db::Query& query)
{
    const db::DataSetState state = query.state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert || query.updatesPending();
}

bool saveBooks(std::initializer_list<db::Query*> datasets, db::SaveVariant variant)
{
    try {
        // The unit of work is built on the first dataset, so the list must hold at least one.
        db::UnitOfWork work(**datasets.begin(), variant);
        work.save(datasets);
        work.commit();
        return true;
    } catch (...) {
        ui::showException(std::current_exception());
        return false;
    }
}

void discardChanges(db::Query& query)
{
    query.cancel();
    query.cancelUpdates();
}

}  // namespace refbooks
