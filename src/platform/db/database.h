#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Transaction;
class Query;
class Statement;

// What the login prompt asks: the user name (prefilled, changeable) and the
// password. Returns false when the user cancels.
struct LoginRequest {
    QString databaseName;
    QString userName;
    QString password;
};
using LoginProvider = std::function<bool(LoginRequest&)>;

// One connection. A plain path opens the file through the embedded engine;
// "host:path" (or "host/port:path") goes to a Firebird server.
class Database {
public:
    explicit Database(const QString& name = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString name() const;  // component name ("IBDatabase1")

    QString databaseName;      // path or host:path
    QStringList params;        // "lc_ctype=WIN1251", "user_name=...", "password=...", "sql_role_name=..."
    bool loginPrompt = false;  // ask the login provider for user name and password
    int sqlDialect = 3;
    Transaction* defaultTransaction = nullptr;  // not owned

    // Throws DatabaseError; a cancelled prompt is a LoginCancelled. After a lost
    // connection the prompt offers the user name of that connection.
    void open();
    void close();  // closes every dataset open on it, rolls back active transactions
    bool connected() const;
    // The user name of the established connection (after the prompt).
    QString userName() const;

    // Lets go of every connection the server no longer answers on: its
    // transactions end as rolled back (what they held is pending again in
    // the datasets, which stay open with their rows), its statements are
    // dropped; the next open connects again.
    static void dropLostConnections();

    // Creates a new database file (embedded path or host:path) with the
    // given parameters, WIN1251 by default; used by tests and the demo.
    static void create(const QString& databaseName, const QStringList& params, const QString& charset = "WIN1251",
                       int pageSize = 8192);
    static void drop(const QString& databaseName, const QStringList& params);

    // The prompt used when loginPrompt is on; replaced by the window layer
    // and by tests. Without one, a prompt fails as a cancelled login.
    static void setLoginProvider(LoginProvider provider);

    // Every dataset and statement registers here so a close can close them.
    void attach(Query* query);
    void detach(Query* query);
    const std::vector<Query*>& datasets() const;
    void attach(Transaction* transaction);
    void detach(Transaction* transaction);
    // Prepared statements are freed when the connection closes.
    void attach(Statement* statement);
    void detach(Statement* statement);

    struct Handle;  // the client library's handle, in database.cpp
    Handle& handle();

private:
    bool answers();
    void dropLostConnection();

    QString name_;
    std::unique_ptr<Handle> handle_;
    QString connectedUser_;
    QString lostUser_;  // the user of a connection lost, offered when connecting again
    std::vector<Query*> datasets_;
    std::vector<Transaction*> transactions_;
    std::vector<Statement*> statements_;
};

}  // namespace db
