#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class Database;
class Query;

// One transaction on one database. Parameters as text, e.g.
// {"read_committed", "rec_version", "nowait"} or {"read", "concurrency", "nowait"}.
class Transaction {
public:
    explicit Transaction(const QString& name = QString(), Database* database = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    QString name() const;
    Database* defaultDatabase = nullptr;  // not owned
    QStringList params;

    void start();            // throws when already active
    void startIfInactive();  // what opening a dataset does
    bool inTransaction() const;
    // Full commit: closes every dataset on this transaction, which drops
    // what no save applied, and stores what was applied.
    void commit();
    void rollback();         // full rollback: closes them, storing nothing
    void commitRetaining();  // datasets stay open on their rows
    void rollbackRetaining();

    // Datasets that apply cached changes into the transaction say so; a
    // save then commits even when no dataset has changes left (those a
    // dataset applied before it was closed, for instance).
    void noteAppliedChanges();
    bool hasAppliedChanges() const;

    void attach(Query* query);
    void detach(Query* query);

    struct Handle;
    Handle& handle();

private:
    friend class Database;  // forgets itself in its transactions when it goes first, or when lost
    // The connection is gone and the server has dropped this transaction's
    // work: ends it as a rollback retaining would, the datasets staying open.
    void connectionLost();
    void closeDatasets(bool committing);
    void endWork(bool committed, bool retaining);
    Database& database();
    QString name_;
    std::unique_ptr<Handle> handle_;
    std::vector<Query*> datasets_;
    Database* attachedTo_ = nullptr;  // not owned; the database this registered with
};

}  // namespace db
