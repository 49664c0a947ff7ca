#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/save_sequence.h"
#include "platform/db/statement.h"
#include "support/db/read_back.h"
#include "support/db/temp_database.h"

#include <gtest/gtest.h>

namespace {

const char* const kServerSchema = R"sql(
CREATE ROLE DOK;
CREATE TABLE SP_LAB (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30));
INSERT INTO SP_LAB VALUES (1, 'Общий анализ');
GRANT SELECT ON SP_LAB TO ROLE DOK;
GRANT DOK TO REGTEST;
GRANT ALL ON SP_LAB TO REGTEST2;
REVOKE ALL ON SP_LAB FROM REGTEST2;
)sql";

// A connection as the data module makes one, through the login prompt when asked.
struct Connection {
    db::Database database;
    db::Transaction transaction{QStringLiteral("IBTransaction1"), &database};
    Connection(const QString& name, const QStringList& params) {
        database.databaseName = name;
        database.params = params;
        database.defaultTransaction = &transaction;
        transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
    }
};

// Server values as text, without the padding of CHAR columns.
QString scalar(db::Database& database, const QString& sql) {
    return testsupport::scalar(database, sql).toString().trimmed();
}

class ServerTest : public ::testing::Test {
protected:
    void TearDown() override { db::Database::setLoginProvider(nullptr); }
};

TEST_F(ServerTest, WrongPasswordIsALoginErrorAndThePromptAnswerIsUsed) {
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection wrong(sdb.databaseName(), sdb.params(server.user, server.userPassword + "x"));
    try {
        wrong.database.open();
        FAIL() << "connected with a wrong password";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.engineCode(), 335544472L) << e.message().toStdString();   // isc_login
    }
    EXPECT_FALSE(wrong.database.connected());

    // The prompt gets the user name of the parameters and answers with its own.
    QString prefilled;
    db::Database::setLoginProvider([&](db::LoginRequest& request) {
        prefilled = request.userName;
        request.userName = server.user.toLower();
        request.password = server.userPassword;
        return true;
    });
    Connection prompted(sdb.databaseName(), {"lc_ctype=WIN1251", "user_name=SOMEONE"});
    prompted.database.loginPrompt = true;
    prompted.database.open();
    EXPECT_EQ(prefilled, QStringLiteral("SOMEONE"));
    EXPECT_EQ(prompted.database.userName(), server.user.toLower());
    EXPECT_EQ(prompted.database.params, (QStringList{"lc_ctype=WIN1251", "user_name=SOMEONE"}));   // no password kept

    db::Database::setLoginProvider([](db::LoginRequest&) { return false; });
    Connection cancelled(sdb.databaseName(), {"user_name=SYSDBA"});
    cancelled.database.loginPrompt = true;
    EXPECT_THROW(cancelled.database.open(), db::DatabaseError);
}

TEST_F(ServerTest, RoleGrantsDecideWhatAUserMayRead) {
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    QStringList withRole = sdb.params(server.user, server.userPassword);
    withRole << "sql_role_name=DOK";
    Connection granted(sdb.databaseName(), withRole);
    EXPECT_EQ(scalar(granted.database, "SELECT CURRENT_ROLE FROM RDB$DATABASE"), QStringLiteral("DOK"));
    EXPECT_EQ(scalar(granted.database, "SELECT NAME FROM SP_LAB"), QStringLiteral("Общий анализ"));

    QStringList notGranted = sdb.params(server.user2, server.user2Password);
    notGranted << "sql_role_name=DOK";
    Connection refused(sdb.databaseName(), notGranted);
    EXPECT_NE(scalar(refused.database, "SELECT CURRENT_ROLE FROM RDB$DATABASE"), QStringLiteral("DOK"));
    try {
        scalar(refused.database, "SELECT NAME FROM SP_LAB");
        FAIL() << "a user without the role's grant read the table";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlCode(), -551) << e.message().toStdString();   // no permission
    }
}

TEST_F(ServerTest, SecondWriterGetsAnUpdateConflictAndKeepsItsChange) {
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection first(sdb.databaseName(), sdb.sysdbaParams());
    Connection second(sdb.databaseName(), sdb.sysdbaParams());
    const auto labQuery = [](Connection& c) {
        auto q = std::make_unique<db::Query>(QStringLiteral("IBQuery53"), &c.database);
        q->setSql(QStringLiteral("SELECT * FROM SP_LAB"));
        q->cachedUpdates = true;
        q->updateSql.modifySql = QStringLiteral("UPDATE SP_LAB SET NAME = :NAME WHERE ID = :OLD_ID");
        q->open();
        return q;
    };
    auto a = labQuery(first);
    auto b = labQuery(second);
    a->edit();
    a->fieldByName("NAME").setValue("от первого");
    a->applyUpdates();   // holds the row, not committed

    b->edit();
    b->fieldByName("NAME").setValue("от второго");
    try {
        db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges);
        FAIL() << "no conflict";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlCode(), -913) << e.message().toStdString();   // update conflict / deadlock
    }
    EXPECT_TRUE(b->updatesPending());
    EXPECT_EQ(b->fieldByName("NAME").asString(), QStringLiteral("от второго"));

    first.transaction.commitRetaining();
    EXPECT_TRUE(db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(scalar(first.database, "SELECT NAME FROM SP_LAB"), QStringLiteral("от второго"));
}

}  // namespace
