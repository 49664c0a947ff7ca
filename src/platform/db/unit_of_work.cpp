#include "platform/db/unit_of_work.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query_p.h"
#include "platform/db/statement_p.h"
#include "platform/db/transaction.h"

#include <exception>

namespace db {

namespace {

// Posts a pending edit and applies the cache; true when the cache put
// something into the transaction (a dataset without cached updates stores
// its post directly, which the transaction records itself).
bool applyDataset(Query& query)
{
    if (!query.active())
        return false;
    query.post();
    if (!query.updatesPending())
        return false;
    query.applyUpdates();
    return true;
}

}  // namespace

UnitOfWork::UnitOfWork(Transaction& transaction, SaveVariant variant)
    : transaction_(transaction), variant_(variant), exceptionsAtStart_(std::uncaught_exceptions())
{}

UnitOfWork::UnitOfWork(Query& dataset, SaveVariant variant) : UnitOfWork(dataset.impl().transaction(), variant) {}

UnitOfWork::UnitOfWork(Statement& statement) : UnitOfWork(statement.impl().transaction()) {}

UnitOfWork::~UnitOfWork() noexcept(false)
{
    if (ended_)
        return;
    if (std::uncaught_exceptions() > exceptionsAtStart_)
        rollback();
    else
        commit();
}

bool UnitOfWork::save(const std::vector<Query*>& datasets)
{
    saved_.insert(saved_.end(), datasets.begin(), datasets.end());
    try {
        bool applied = false;
        for (Query* query : datasets)
            applied = applyDataset(*query) || applied;
        // Asked after the posts: a post may store text a control wrote only then.
        applied = applied || (transaction_.inTransaction() && transaction_.hasAppliedChanges());
        changed_ = changed_ || applied;
        saveFoundNothing_ = !changed_;
        return applied;
    } catch (...) {
        // Ended here, so that a caller who catches the error inside the
        // scope cannot commit half a save.
        rollback();
        throw;
    }
}

void UnitOfWork::commit()
{
    if (ended_)
        return;
    if (saveFoundNothing_) {
        ended_ = true;
        return;
    }
    try {
        if (transaction_.inTransaction())
            transaction_.commitRetaining();
    } catch (...) {
        rollback();
        throw;
    }
    ended_ = true;
    // Only now, with the changes stored, do the caches become clean.
    for (Query* query : saved_)
        query->commitUpdates();
}

void UnitOfWork::rollback() noexcept
{
    if (ended_)
        return;
    ended_ = true;
    try {
        if (transaction_.inTransaction())
            transaction_.rollbackRetaining();
    } catch (const DatabaseError&) {
        // The error that ended the work is the one the user must see.
    }
    // A lost connection is no fault of what the user typed: it stays for the
    // next save whatever the variant.
    const bool connectionLost = transaction_.defaultDatabase && !transaction_.defaultDatabase->connected();
    if (variant_ != SaveVariant::CancelChanges || connectionLost)
        return;
    for (Query* query : saved_) {
        try {
            query->cancel();
            query->cancelUpdates();
        } catch (...) {
            // A handler of the cancel failed; the next dataset is still discarded.
        }
    }
}

}  // namespace db
