/*
 * Opens, closes and abandons connections to a Firebird database through the client library's C
 * API, and creates or deletes whole databases with connections of their own. Datasets,
 * transactions and statements register with a connection, which ends them in a fixed order before
 * it detaches. An orderly close still talks to the server; after a lost connection the handle is
 * cleared first and what hung on it is told afterwards. A process-wide list of connection objects
 * lets an error found on one of them lead to a check of them all.
 */
#include "platform/db/database.h"

#include "platform/db/client_p.h"
#include "platform/db/error.h"
#include "platform/db/parameter_block_p.h"
#include "platform/db/query_p.h"
#include "platform/db/statement_p.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

// Kept in a function-local static, so it exists whenever the first caller asks, whatever the order
// in which other static objects are built.
LoginProvider& loginProvider()
{
    static LoginProvider provider;
    return provider;
}

// Every connection object, so that a lost connection found by any call can be let go.
std::vector<Database*>& allDatabases()
{
    static std::vector<Database*> databases;
    return databases;
}

// An SQL string literal: quotes inside are doubled, so O'Neil becomes 'O''Neil' and cannot end the
// literal early.
QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

template <typename T>
void removeFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Registering twice leaves one entry, so a single removal is enough to forget the item.
template <typename T>
void addTo(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Attaches with the given user name and password in place of the list's.
void attachDatabase(const QString& databaseName, const QStringList& params, const QString& user,
                    const QString& password, isc_db_handle& handle)
{
    const QByteArray dpb = connectionBlock(params, user, password);
    const QByteArray path = QFile::encodeName(databaseName);
    Status status;
    isc_attach_database(status, 0, path.constData(), &handle, short(dpb.size()), dpb.constData());
    throwOnError(status, true);
}

}  // namespace

Database::Database(const QString& name) : name_(name), handle_(std::make_unique<Handle>())
{
    allDatabases().push_back(this);
}

Database::~Database()
{
    // Leaves the list first: an error during the close below may run dropLostConnections, which
    // must not reach an object being destroyed.
    removeFrom(allDatabases(), this);
    try {
        close();
    } catch (const DatabaseError&) {
        // A failing detach at destruction has nobody left to tell.
    }
    // Transactions and datasets may outlive the connection, so their pointers back to it are
    // cleared.
    for (Transaction* transaction : transactions_)
        transaction->attachedTo_ = nullptr;
    for (Query* query : datasets_)
        query->impl().attachedDatabase = nullptr;
}

QString Database::name() const
{
    return name_;
}

void Database::open()
{
    if (connected())
        return;
    QString user = paramValue(params, QStringLiteral("user_name"));
    QString password = paramValue(params, QStringLiteral("password"));
    if (loginPrompt) {
        // The prompt starts with the user of the lost connection, if there was one, and otherwise
        // with the user_name parameter; the password always starts empty.
        LoginRequest request{databaseName, lostUser_.isEmpty() ? user : lostUser_, QString()};
        if (!loginProvider() || !loginProvider()(request))
            throw LoginCancelled(QStringLiteral("Подключение к базе данных отменено"));
        user = request.userName;
        password = request.password;
    }
    attachDatabase(databaseName, params, user, password, handle_->handle);
    // Reached only when attaching succeeded, since a failure throws above; after a failed attempt
    // lostUser_ is still there for the next prompt.
    connectedUser_ = user;
    lostUser_.clear();
}

void Database::close()
{
    if (!connected())
        return;
    // Transactions end first, because the server refuses to detach while one is active. Each loop
    // runs over a copy, so a call that registers or unregisters an object cannot upset the
    // iteration.
    for (Transaction* transaction : std::vector<Transaction*>(transactions_))
        if (transaction->inTransaction())
            transaction->rollback();
    for (Query* query : std::vector<Query*>(datasets_))
        query->impl().closeDiscarding();
    for (Statement* statement : std::vector<Statement*>(statements_))
        statement->impl().release();
    Status status;
    isc_detach_database(status, &handle_->handle);
    // Cleared before the status is examined: even when the detach reports an error, the object
    // counts as closed and can be opened again.
    handle_->handle = 0;
    connectedUser_.clear();
    throwOnError(status);
}

bool Database::connected() const
{
    return handle_->handle != 0;
}

void Database::dropLostConnections()
{
    for (Database* database : std::vector<Database*>(allDatabases()))
        if (database->connected() && !database->answers())
            database->dropLostConnection();
}

bool Database::answers()
{
    // A small request whose reply is not read; only whether the call succeeds counts.
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char info[32];
    Status status;
    return isc_database_info(status, &handle_->handle, sizeof items, items, sizeof info, info) == 0;
}

void Database::dropLostConnection()
{
    isc_db_handle lost = handle_->handle;
    // The local copy of the handle remains for the final detach, while connected() already says no
    // to the transactions and statements ended below. Unlike close, the datasets are not closed
    // here.
    handle_->handle = 0;  // from here on nothing asks the server
    lostUser_ = connectedUser_;
    connectedUser_.clear();
    for (Transaction* transaction : std::vector<Transaction*>(transactions_))
        transaction->connectionLost();
    for (Statement* statement : std::vector<Statement*>(statements_))
        statement->impl().release();
    // Frees what the client library still keeps of the connection.
    Status ignored;
    // The status is dropped on purpose: an error is expected from a dead connection, and throwing
    // here would hide the error that led to this call.
    isc_detach_database(ignored, &lost);
}

QString Database::userName() const
{
    return connectedUser_;
}

void Database::create(const QString& databaseName, const QStringList& params, const QString& charset, int pageSize)
{
    // The character set goes into the statement unquoted, so only letters, digits and underscores
    // pass: "WIN1251" does, "WIN 1251" throws before the server is asked.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!identifier.match(charset).hasMatch())
        throw DatabaseError(QStringLiteral("Неверное имя набора символов: %1").arg(charset));
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(quoted(databaseName));
    const QString user = paramValue(params, QStringLiteral("user_name"));
    const QString password = paramValue(params, QStringLiteral("password"));
    // An empty user or password leaves its clause out altogether instead of passing an empty
    // literal.
    if (!user.isEmpty())
        sql += QStringLiteral(" USER %1").arg(quoted(user));
    if (!password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(password));
    sql += QStringLiteral(" PAGE_SIZE %1 DEFAULT CHARACTER SET %2").arg(pageSize).arg(charset);
    const QByteArray bytes = QFile::encodeName(sql);
    Status status;
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    // CREATE DATABASE needs no existing connection: both handles start at zero, and the call
    // leaves the new database attached in `handle`, hence the detach that follows. Length 0 means
    // the text ends at its null byte.
    isc_dsql_execute_immediate(status, &handle, &transaction, 0, bytes.constData(), SQL_DIALECT_V6, nullptr);
    throwOnError(status);
    isc_detach_database(status, &handle);
    throwOnError(status);
}

void Database::drop(const QString& databaseName, const QStringList& params)
{
    isc_db_handle handle = 0;
    attachDatabase(databaseName, params, paramValue(params, QStringLiteral("user_name")),
                   paramValue(params, QStringLiteral("password")), handle);
    Status status;
    isc_drop_database(status, &handle);
    // A successful drop sets the handle to zero, so a handle still set means refusal. The detach
    // gets its own status vector, which keeps the drop's error for the throw below.
    if (handle) {
        // Refused (another connection uses the file): leave it, so the file
        // is not held open by an attachment nobody owns.
        Status ignored;
        isc_detach_database(ignored, &handle);
    }
    throwOnError(status);
}

void Database::setLoginProvider(LoginProvider provider)
{
    loginProvider() = std::move(provider);
}

void Database::attach(Query* query)
{
    addTo(datasets_, query);
}
void Database::detach(Query* query)
{
    removeFrom(datasets_, query);
}
const std::vector<Query*>& Database::datasets() const
{
    return datasets_;
}
void Database::attach(Transaction* transaction)
{
    addTo(transactions_, transaction);
}
void Database::detach(Transaction* transaction)
{
    removeFrom(transactions_, transaction);
}
void Database::attach(Statement* statement)
{
    addTo(statements_, statement);
}
void Database::detach(Statement* statement)
{
    removeFrom(statements_, statement);
}

Database::Handle& Database::handle()
{
    return *handle_;
}

}  // namespace db
