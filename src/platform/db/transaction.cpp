/*
 * Starts and ends one client-library transaction and tells the attached queries how it ended.
 * start() opens the database, registers with it and fills the handle; a nonzero handle is what
 * counts as active. A full commit or rollback closes the datasets, makes the client call and then
 * runs endWork(), while the retaining forms leave the datasets open and keep the handle. Each end
 * advances the epoch, and the generation as well when the handle is given up.
 */
#include "platform/db/transaction.h"

#include "platform/db/client_p.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/parameter_block_p.h"
#include "platform/db/query_p.h"

#include <algorithm>

namespace db {

namespace {

// One database's part of a transaction start, as isc_start_multiple reads it.
struct TransactionElement {
    isc_db_handle* database;
    int length;
    const char* block;
};

}  // namespace

Transaction::Transaction(const QString& name, Database* database)
    : defaultDatabase(database), name_(name), handle_(std::make_unique<Handle>())
{}

Transaction::~Transaction()
{
    try {
        if (inTransaction())
            rollback();
    } catch (const DatabaseError&) {
        // Nobody is left to tell; the server rolls back a lost transaction.
    }
    for (Query* query : std::vector<Query*>(datasets_)) {
        // A query may have been pointed at another transaction since it attached; only a pointer
        // to this one is cleared.
        if (query->transaction == this)
            query->transaction = nullptr;
        query->impl().attachedTransaction = nullptr;
    }
    if (attachedTo_)
        attachedTo_->detach(this);
}

QString Transaction::name() const
{
    return name_;
}

Database& Transaction::database()
{
    if (!defaultDatabase)
        throw DatabaseError(QStringLiteral("Транзакции %1 не назначена база данных").arg(name_));
    return *defaultDatabase;
}

void Transaction::start()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("Транзакция %1 уже активна").arg(name_));
    Database& db = database();
    db.open();
    // defaultDatabase may have changed since the last start, so the registration moves to the
    // database actually used.
    if (attachedTo_ != &db) {
        if (attachedTo_)
            attachedTo_->detach(this);
        db.attach(this);
        attachedTo_ = &db;
    }
    // The element points into this block, so it has to stay alive until the start call returns.
    const QByteArray block = transactionBlock(params);
    TransactionElement element{&db.handle().handle, int(block.size()), block.constData()};
    Status status;
    isc_start_multiple(status, &handle_->handle, 1, &element);
    throwOnError(status);
}

void Transaction::startIfInactive()
{
    if (!inTransaction())
        start();
}

bool Transaction::inTransaction() const
{
    return handle_->handle != 0;
}

namespace {

using EndCall = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*);

void callEnd(isc_tr_handle& handle, EndCall call, const QString& name)
{
    if (!handle)
        throw DatabaseError(QStringLiteral("Транзакция %1 не активна").arg(name));
    Status status;
    call(status, &handle);
    throwOnError(status);
}

}  // namespace

void Transaction::commit()
{
    // Closing drops what no save applied: the commit stores only what was.
    if (inTransaction())
        closeDatasets(true);
    // An inactive transaction skips the closing and throws here. An error from the server also
    // leaves before endWork(), with the datasets already closed.
    callEnd(handle_->handle, isc_commit_transaction, name_);
    endWork(true, false);
}

void Transaction::rollback()
{
    if (inTransaction())
        closeDatasets(false);
    callEnd(handle_->handle, isc_rollback_transaction, name_);
    endWork(false, false);
}

void Transaction::commitRetaining()
{
    callEnd(handle_->handle, isc_commit_retaining, name_);
    endWork(true, true);
}

void Transaction::rollbackRetaining()
{
    callEnd(handle_->handle, isc_rollback_retaining, name_);
    endWork(false, true);
}

void Transaction::connectionLost()
{
    if (!inTransaction())
        return;
    Status ignored;
    isc_rollback_transaction(ignored, &handle_->handle);  // frees the client's part of it
    // Cleared by hand: the rollback's status is ignored, and endWork() leaves the handle alone
    // when told the end is retaining.
    handle_->handle = 0;
    ++handle_->generation;  // no cursor of it is open any more
    endWork(false, true);
}

void Transaction::endWork(bool committed, bool retaining)
{
    // Takes the epoch that just ended and moves on to the next: at epoch 4 the queries are told 4
    // while the handle already holds 5.
    const quint64 ended = handle_->epoch++;
    handle_->appliedChanges = false;
    if (!retaining) {
        handle_->handle = 0;
        ++handle_->generation;
    }
    // Loops over a copy, so a query that attaches or detaches while being told cannot invalidate
    // the iteration.
    for (Query* query : std::vector<Query*>(datasets_))
        query->impl().transactionEnded(ended, committed, retaining);
}

void Transaction::noteAppliedChanges()
{
    handle_->appliedChanges = true;
}
bool Transaction::hasAppliedChanges() const
{
    return handle_->appliedChanges;
}

void Transaction::attach(Query* query)
{
    // A repeated attach is ignored, so each query is told of an end once.
    if (std::find(datasets_.begin(), datasets_.end(), query) == datasets_.end())
        datasets_.push_back(query);
}

void Transaction::detach(Query* query)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), query), datasets_.end());
}

void Transaction::closeDatasets(bool committing)
{
    for (Query* query : std::vector<Query*>(datasets_)) {
        if (committing)
            query->close();
        else
            query->impl().closeDiscarding();
    }
}

Transaction::Handle& Transaction::handle()
{
    return *handle_;
}

}  // namespace db
