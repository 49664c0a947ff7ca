#include "platform/db/save_sequence.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace db {

namespace {

// Posts a pending edit and applies the cache; true when the dataset put
// something into the transaction.
bool applyDataset(Query& query) {
    if (!query.active()) return false;
    const bool posted = query.state() != DataSetState::Browse && query.modified();
    query.post();
    if (!query.updatesPending()) return posted;
    query.applyUpdates();
    return true;
}

}  // namespace

bool saveDatasets(Transaction& transaction, const std::vector<Query*>& datasets, SaveVariant variant) {
    try {
        bool changed = transaction.inTransaction() && transaction.hasAppliedChanges();
        for (Query* query : datasets) changed = applyDataset(*query) || changed;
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
