#pragma once

#include "platform/db/save_sequence.h"

#include <vector>

namespace db {

class Query;
class Statement;
class Transaction;

// One piece of work on a transaction, written as a scope:
//
//     db::UnitOfWork work(dmV->IBTransaction1);
//     statement.execQuery();                        // changes by statement
//     work.save({&dmV->IBQuery34, &dmV->IBQuery1}); // and cached changes
//
// Left normally, the scope commits retaining, so every open dataset stays on
// its row, and only then marks the saved datasets' caches clean. Left by an
// exception, it rolls back retaining and, in the variant with cancel,
// discards the saved datasets' changes (unless the connection was lost);
// the exception goes on. A unit whose saves found nothing to store ends
// without a commit.
class UnitOfWork {
public:
    explicit UnitOfWork(Transaction& transaction, SaveVariant variant = SaveVariant::KeepChanges);
    // The transaction of the dataset or statement (the database's default one when unset).
    explicit UnitOfWork(Query& dataset, SaveVariant variant = SaveVariant::KeepChanges);
    explicit UnitOfWork(Statement& statement);
    ~UnitOfWork() noexcept(false);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Applies the cached changes of every dataset that is being edited or
    // holds changes (a pending edit is posted first), in the given order.
    // True when something was applied.
    bool save(const std::vector<Query*>& datasets);

    // Ends the work now, as leaving the scope normally would; the
    // destructor then does nothing more.
    void commit();

private:
    void rollback() noexcept;

    Transaction& transaction_;
    SaveVariant variant_;
    std::vector<Query*> saved_;
    bool saveFoundNothing_ = false;
    bool changed_ = false;
    bool ended_ = false;
    int exceptionsAtStart_;
};

}  // namespace db
