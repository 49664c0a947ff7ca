/*
 * Runs a save through a UnitOfWork, committing after the datasets are saved, and returns what save
 * reported.
 */
#include "platform/db/save_sequence.h"

#include "platform/db/unit_of_work.h"

namespace db {

bool saveDatasets(Transaction& transaction, const std::vector<Query*>& datasets, SaveVariant variant)
{
    UnitOfWork work(transaction, variant);
    const bool stored = work.save(datasets);
    work.commit();
    return stored;
}

}  // namespace db
