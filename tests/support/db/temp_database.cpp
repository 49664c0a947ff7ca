/*
 * Creates throwaway Firebird databases in temporary folders, embedded or on a server, and fills
 * them from SQL scripts. The embedded kind keeps one connection and one transaction for its whole
 * life; the server kind connects just long enough to run its schema, then hands out a name and
 * connection parameters.
 */
#include "support/db/temp_database.h"

#include "platform/db/script_runner.h"

#include <QFile>
#include <QFileDevice>
#include <stdexcept>

namespace testsupport {

namespace {

// With nowait a lock conflict is reported at once instead of blocking a test on a transaction that
// its own thread may hold.
const QStringList kTransactionParams = {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                        QStringLiteral("nowait")};

std::unique_ptr<QTemporaryDir> makeDir()
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        throw std::runtime_error("cannot create a temporary folder");
    return dir;
}

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

}  // namespace

TempDatabase::TempDatabase(const QString& schemaSql)
    : dir_(makeDir()), path_(dir_->filePath(QStringLiteral("test.fdb")))
{
    db::Database::create(path_, params());
    database_ = std::make_unique<db::Database>(QStringLiteral("TestDatabase"));
    database_->databaseName = path_;
    database_->params = params();
    transaction_ = std::make_unique<db::Transaction>(QStringLiteral("TestTransaction"), database_.get());
    transaction_->params = kTransactionParams;
    database_->defaultTransaction = transaction_.get();
    database_->open();
    // Without a schema the database stays empty; fromFiles starts from that state and runs its
    // scripts one by one.
    if (!schemaSql.isEmpty())
        exec(schemaSql);
}

TempDatabase TempDatabase::fromFiles(const QStringList& scriptPaths)
{
    TempDatabase result;
    for (const QString& path : scriptPaths)
        result.exec(readScriptFile(path));
    return result;
}

// The connection and transaction live on the heap, so the pointers between them stay valid after a
// move. The moved-from object holds null pointers, which its destructor resets without effect.
TempDatabase::TempDatabase(TempDatabase&&) noexcept = default;

TempDatabase::~TempDatabase()
{
    // The transaction goes first: it rolls back and leaves the database.
    transaction_.reset();
    // The folder is a member and is deleted after this body, by which time the connection to the
    // file in it is gone.
    database_.reset();
}

void TempDatabase::exec(const QString& sql)
{
    db::executeScript(*database_, *transaction_, sql);
}

QStringList TempDatabase::params() const
{
    return {QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

std::optional<ServerSettings> serverSettings()
{
    // The host alone decides whether a server is configured; other variables that are unset come
    // through as empty strings.
    if (env("FB_TEST_HOST").isEmpty())
        return std::nullopt;
    // The values are matched to the struct's fields by position, so both orders must change
    // together.
    return ServerSettings{env("FB_TEST_HOST"),          env("FB_TEST_SYSDBA_PASSWORD"), env("FB_TEST_USER"),
                          env("FB_TEST_USER_PASSWORD"), env("FB_TEST_USER2"),           env("FB_TEST_USER2_PASSWORD")};
}

bool serverRequired()
{
    return env("FB_TEST_REQUIRE_SERVER") == QLatin1String("1");
}

TempServerDatabase::TempServerDatabase(const ServerSettings& server, const QString& schemaSql)
    : server_(server), dir_(makeDir())
{
    // The server runs under its own user, which must be able to write here.
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    // The path is that of the local folder, so the server must see the same folder under the same
    // path.
    name_ = server.host + QLatin1Char(':') + dir_->filePath(QStringLiteral("server.fdb"));
    db::Database::create(name_, sysdbaParams());
    db::Database database;
    database.databaseName = name_;
    database.params = sysdbaParams();
    db::Transaction transaction(QString(), &database);
    database.defaultTransaction = &transaction;
    db::executeScript(database, transaction, schemaSql);
}

TempServerDatabase::~TempServerDatabase()
{
    try {
        // An exception leaving a destructor would end the whole test program, so a failed drop is
        // swallowed.
        db::Database::drop(name_, sysdbaParams());
    } catch (const std::exception&) {
        // The folder goes anyway; a database the server still holds is left to it.
    }
}

QStringList TempServerDatabase::params(const QString& user, const QString& password) const
{
    return {QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=") + user,
            QStringLiteral("password=") + password};
}

QStringList TempServerDatabase::sysdbaParams() const
{
    return params(QStringLiteral("SYSDBA"), server_.sysdbaPassword);
}

}  // namespace testsupport
