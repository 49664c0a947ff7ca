#pragma once

// Test fixtures over real Firebird databases.
//
//   testsupport::TempDatabase db(schemaSql);          // fresh embedded database
//   testsupport::TempDatabase db = TempDatabase::fromFiles({"a.sql", "b.sql"});
//   db.database()      connected db::Database (user SYSDBA, lc_ctype=WIN1251, dialect 3)
//   db.transaction()   its default transaction: "read_committed", "rec_version", "nowait"
//   db.exec(sql)       runs one more script (db::executeScript) and commits
//   db.path(), db.params()   to open a second connection to the same file
//
// The database lives in its own temporary folder, which goes away with the
// fixture. Scripts are run with db::executeScript: ";" terminators,
// SET TERM for trigger and procedure bodies, DDL committed at once.
//
// Server tests (a Firebird server on FB_TEST_HOST, see scripts/test-server.sh):
//   REQUIRE_FB_SERVER(server);                 // skips, or fails under FB_TEST_REQUIRE_SERVER=1
//   testsupport::TempServerDatabase sdb(server, schemaSql);
//   sdb.databaseName()  "host:/path" for db::Database::databaseName
//   sdb.params(user, password)  connection parameters for that user

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace testsupport {

class TempDatabase {
public:
    explicit TempDatabase(const QString& schemaSql = QString());
    static TempDatabase fromFiles(const QStringList& scriptPaths);
    TempDatabase(TempDatabase&&) noexcept;
    ~TempDatabase();

    db::Database& database() { return *database_; }
    db::Transaction& transaction() { return *transaction_; }
    void exec(const QString& sql);

    QString path() const { return path_; }
    QStringList params() const;  // lc_ctype and user_name for another connection

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<db::Transaction> transaction_;
};

// The text of a script file (UTF-8); throws std::runtime_error when it cannot be read.
QString readScriptFile(const QString& path);

struct ServerSettings {
    QString host;
    QString sysdbaPassword;
    QString user;
    QString userPassword;
    QString user2;
    QString user2Password;
};

// From the FB_TEST_* variables; empty when FB_TEST_HOST is not set.
std::optional<ServerSettings> serverSettings();
// FB_TEST_REQUIRE_SERVER=1: a missing server fails the test instead of skipping it.
bool serverRequired();

// A database created on the server in a folder the server's user can
// write; dropped at the end.
class TempServerDatabase {
public:
    TempServerDatabase(const ServerSettings& server, const QString& schemaSql);
    ~TempServerDatabase();
    QString databaseName() const { return name_; }
    QStringList params(const QString& user, const QString& password) const;
    QStringList sysdbaParams() const;

private:
    ServerSettings server_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString name_;
};

}  // namespace testsupport

#define REQUIRE_FB_SERVER(var)                                                                                         \
    const auto var##Found = ::testsupport::serverSettings();                                                           \
    if (!var##Found) {                                                                                                 \
        if (::testsupport::serverRequired())                                                                           \
            FAIL() << "FB_TEST_HOST is not set";                                                                       \
        GTEST_SKIP() << "no Firebird server (FB_TEST_HOST is not set)";                                                \
    }                                                                                                                  \
    const ::testsupport::ServerSettings& var = *var##Found
