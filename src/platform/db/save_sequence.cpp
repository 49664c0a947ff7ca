#include "platform/db/save_sequence.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace db {

namespace {

// Posts a pending edit and applies the cache; true when the cache put
// something into the transaction (a dataset without cached updates stores
// its post directly, which the transaction records itself).
bool applyDataset(Query& query) {
    if (!query.active()) return false;
    query.post();
    if (!query.updatesPending()) return false;
    query.applyUpdates();
    return true;
}

}  // namespace

bool saveDatasets(Transaction& transaction, const std::vector<Query*>& datasets, SaveVariant variant) {
    try {
        bool changed = false;
        for (Query* query : datasets) changed = applyDataset(*query) || changed;
        // Asked after the posts: a post may store text a control wrote only then.
        changed = changed || (transaction.inTransaction() && transaction.hasAppliedChanges());
        if (!changed) return false;
        transaction.commitRetaining();
        // Only now, with the changes stored, do the caches become clean.
        for (Query* query : datasets) query->commitUpdates();
        return true;
    } catch (...) {
        if (transaction.inTransaction()) transaction.rollbackRetaining();
        if (variant == SaveVariant::CancelChanges) {
            for (Query* query : datasets) {
                query->cancel();
                query->cancelUpdates();
            }
        }
        throw;
    }
}

}  // namespace db
