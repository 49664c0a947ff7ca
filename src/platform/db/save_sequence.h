#pragma once

#include <vector>

namespace db {

class Query;
class Transaction;

enum class SaveVariant {
    KeepChanges,    // on error the datasets keep their cached changes for a retry
    CancelChanges,  // on error the datasets discard them
};

// The save of a window as one unit of work (unit_of_work.h): apply the
// cached updates of every dataset that is in edit/insert state or holds
// changes (a pending edit is posted first), in the given order; then commit
// retaining; only then mark every cache clean. On any error: rollback
// retaining, keep or discard the caches as the variant says, and rethrow.
// Returns false when nothing needed saving (no commit is made then).
bool saveDatasets(Transaction& transaction, const std::vector<Query*>& datasets, SaveVariant variant);

}  // namespace db
