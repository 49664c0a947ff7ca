// The roles of the register as a Firebird server enforces them, whatever
// client a user connects with.

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/db/read_back.h"
#include "support/db/register_schema.h"
#include "support/db/temp_database.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One connection with its own transaction, as a user's program makes it.
struct Session {
    db::Database database;
    db::Transaction transaction{QStringLiteral("IBTransaction1"), &database};
    db::Statement statement{QStringLiteral("IBSQL1"), &database, &transaction};

    Session(const QString& name, const QStringList& params)
    {
        database.databaseName = name;
        database.params = params;
        database.defaultTransaction = &transaction;
        transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
        database.open();
    }
    // Runs one statement and commits it, as the program's saves do.
    void run(const QString& sql)
    {
        statement.setSql(sql);
        statement.execQuery();
        transaction.commitRetaining();
    }
    // The error the statement ends with; nothing of it is kept.
    QString refusal(const QString& sql)
    {
        try {
            run(sql);
        } catch (const db::DatabaseError& error) {
            transaction.rollbackRetaining();
            return error.message();
        }
        return QString();
    }
};

class RolesOnTheServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = testsupport::serverSettings();
        if (!settings) {
            if (testsupport::serverRequired())
                FAIL() << "FB_TEST_HOST is not set";
            GTEST_SKIP() << "no Firebird server (FB_TEST_HOST is not set)";
        }
        server = std::make_unique<testsupport::TempServerDatabase>(*settings, testsupport::registerSchemaText());
        owner = std::make_unique<Session>(server->databaseName(), server->sysdbaParams());
        for (const char* sql : {"GRANT REG TO %1", "GRANT DOK TO %1", "GRANT EPIDEM TO %1"})
            owner->run(QString::fromLatin1(sql).arg(settings->user));
        // Patient 1 with a benefit category and a diagnosis with two signs,
        // recorded by another user long before.
        for (const char* sql : {
                 "insert into KARTA (NOM, FAM) values (1, 'Иванов')",
                 "insert into KAT_LGOT (NOM, N_KATLGOT) values (1, 1)",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (10, 1, 1)",
                 "insert into PRIZ_DIAG (N_PRD, NOM_DP, NOM, N_PRDIAG) values (101, 10, 1, 1)",
                 "insert into PRIZ_DIAG (N_PRD, NOM_DP, NOM, N_PRDIAG) values (102, 10, 1, 2)",
             })
            owner->run(QString::fromUtf8(sql));
    }

    std::unique_ptr<Session> as(const QString& role)
    {
        return std::make_unique<Session>(server->databaseName(), server->params(settings->user, settings->userPassword)
                                                                     << QStringLiteral("sql_role_name=") + role);
    }

    qint64 count(const QString& sql) { return testsupport::scalar(owner->database, sql).toLongLong(); }

    std::optional<testsupport::ServerSettings> settings;
    std::unique_ptr<testsupport::TempServerDatabase> server;
    std::unique_ptr<Session> owner;
};

const QString kRegistrarRefused = QStringLiteral("Регистратор может удалить только карту пациента");

TEST_F(RolesOnTheServer, ARegistrarRemovesOnlyTheCardItJustAdded)
{
    auto registrar = as("REG");
    // Cancelling a card just added removes it with what it already holds.
    registrar->run("insert into KARTA (NOM, FAM) values (50, 'Новый')");
    registrar->run("insert into KAT_LGOT (NOM, N_KATLGOT) values (50, 1)");
    EXPECT_EQ(registrar->refusal("delete from KARTA where NOM = 50"), QString());
    EXPECT_EQ(count("select count(*) from KARTA where NOM = 50"), 0);
    EXPECT_EQ(count("select count(*) from KAT_LGOT where NOM = 50"), 0);

    // Any other card stays: one another user recorded, and one this user
    // added in another connection.
    EXPECT_TRUE(registrar->refusal("delete from KARTA where NOM = 1").contains(kRegistrarRefused));
    auto earlier = as("REG");
    earlier->run("insert into KARTA (NOM, FAM) values (51, 'Вчерашний')");
    earlier.reset();
    EXPECT_TRUE(registrar->refusal("delete from KARTA where NOM = 51").contains(kRegistrarRefused));
    // A card added and rolled back leaves no licence for a card of that number.
    registrar->statement.setSql("insert into KARTA (NOM, FAM) values (52, 'Отменённый')");
    registrar->statement.execQuery();
    registrar->transaction.rollbackRetaining();
    owner->run("insert into KARTA (NOM, FAM) values (52, 'Другой')");
    EXPECT_TRUE(registrar->refusal("delete from KARTA where NOM = 52").contains(kRegistrarRefused));
    // The notes are the triggers' alone.
    EXPECT_FALSE(registrar->refusal("insert into KARTA_ADDED (NOM) values (1)").isEmpty());

    EXPECT_EQ(count("select count(*) from KARTA where NOM in (1, 51, 52)"), 3);
    EXPECT_EQ(count("select count(*) from KAT_LGOT where NOM = 1"), 1);
    EXPECT_EQ(count("select count(*) from PRIZ_DIAG where NOM = 1"), 2);
}

const QString kKeyRefused = QStringLiteral("Номер записи выдает база данных, изменить его нельзя");

// A registrar's card just added and deleted leaves its number noted: no
// other card may take that number to be deleted under it.
TEST_F(RolesOnTheServer, ARegistrarCannotRenameAnotherCardToTheNumberItMayDelete)
{
    auto registrar = as("REG");
    registrar->run("insert into KARTA (NOM, FAM) values (50, 'Новый')");
    EXPECT_EQ(registrar->refusal("delete from KARTA where NOM = 50"), QString());
    EXPECT_TRUE(registrar->refusal("update KARTA set NOM = 50 where NOM = 1").contains(kKeyRefused));
    EXPECT_TRUE(registrar->refusal("delete from KARTA where NOM = 1").contains(kRegistrarRefused));
    EXPECT_EQ(count("select count(*) from KARTA where NOM = 1"), 1);
    EXPECT_EQ(count("select count(*) from KAT_LGOT where NOM = 1"), 1);
}

// The keys that details hang on stay for every role and the owner; the
// other columns of those rows change as before.
TEST_F(RolesOnTheServer, NoOneChangesTheKeyOfARowThatDetailsHangOn)
{
    owner->run("insert into HIST_BOL (NOM_H, NOM) values (20, 1)");
    owner->run("insert into RAS_NAKL (N_RNAKL, NOM) values (30, 1)");
    const QStringList renumberings = {
        "update KARTA set NOM = 70 where NOM = 1", "update DIAG_PACIEN set NOM_DP = 71 where NOM_DP = 10",
        "update HIST_BOL set NOM_H = 72 where NOM_H = 20", "update RAS_NAKL set N_RNAKL = 73 where N_RNAKL = 30"};
    auto doctor = as("DOK");
    for (const QString& sql : renumberings) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(owner->refusal(sql).contains(kKeyRefused));
        EXPECT_TRUE(doctor->refusal(sql).contains(kKeyRefused)) << "DOK";
    }
    // The other roles may change the card alone.
    for (const char* role : {"EPIDEM", "REG"})
        EXPECT_TRUE(as(role)->refusal(renumberings[0]).contains(kKeyRefused)) << role;
    EXPECT_EQ(doctor->refusal("update HIST_BOL set NOM_H = 20, DATE_POS = '2024-01-10' where NOM_H = 20"), QString());
    EXPECT_EQ(count("select count(*) from HIST_BOL where NOM_H = 20 and DATE_POS = '2024-01-10'"), 1);
    EXPECT_EQ(count("select (select count(*) from KARTA where NOM = 1) + (select count(*) from DIAG_PACIEN "
                    "where NOM_DP = 10) + (select count(*) from RAS_NAKL where N_RNAKL = 30) from RDB$DATABASE"),
              3);
}

TEST_F(RolesOnTheServer, DoctorsAndEpidemiologistsDeleteAPatientWhole)
{
    for (const char* role : {"DOK", "EPIDEM"}) {
        SCOPED_TRACE(role);
        owner->run("insert into KARTA (NOM, FAM) values (60, 'Петров')");
        owner->run("insert into KAT_LGOT (NOM, N_KATLGOT) values (60, 1)");
        EXPECT_EQ(as(role)->refusal("delete from KARTA where NOM = 60"), QString());
        EXPECT_EQ(count("select count(*) from KARTA where NOM = 60"), 0);
        EXPECT_EQ(count("select count(*) from KAT_LGOT where NOM = 60"), 0);
    }
}

TEST_F(RolesOnTheServer, ADoctorsDiagnosisDeleteTakesItsSignsButASignAloneStays)
{
    auto doctor = as("DOK");
    EXPECT_TRUE(doctor->refusal("delete from PRIZ_DIAG where N_PRD = 101").contains("no permission"));
    EXPECT_EQ(count("select count(*) from PRIZ_DIAG where NOM_DP = 10"), 2);

    EXPECT_EQ(doctor->refusal("delete from DIAG_PACIEN where NOM_DP = 10"), QString());
    EXPECT_EQ(count("select count(*) from DIAG_PACIEN where NOM_DP = 10"), 0);
    EXPECT_EQ(count("select count(*) from PRIZ_DIAG where NOM_DP = 10"), 0);
}

}  // namespace
