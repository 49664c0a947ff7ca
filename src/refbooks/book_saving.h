#pragma once

#include "platform/db/save_sequence.h"

#include <initializer_list>

namespace db {
class Query;
}

// How the reference-book editors store, reopen and drop the changes of
// their datasets.
namespace refbooks {

// The dataset is being edited or holds cached changes not yet stored.
bool hasUnsavedChanges(const db::Query& query);

// Stores what the controls still hold and the cached changes of `datasets`,
// in that order, and commits retaining (the save sequence of the data
// module, as one unit of work; what a dataset applied before it was closed
// is committed too, and nothing is committed when there is nothing to
// store). A database error is shown after the rollback; the variant says
// whether the datasets keep their changes. True when nothing failed.
bool saveBooks(std::initializer_list<db::Query*> datasets, db::SaveVariant variant);

// Discards the pending edit and the cached changes.
void discardChanges(db::Query& query);

}  // namespace refbooks
