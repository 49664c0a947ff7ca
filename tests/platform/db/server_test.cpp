/*
 * Runs the database layer against a live Firebird server, with two or more connections in one
 * thread standing for different users. Each test creates its own temporary database from one
 * schema, edits rows through cached queries and saves them with `db::saveDatasets` or inside a
 * `db::UnitOfWork`. A second connection then holds, changes or deletes the same row, or the link
 * is cut, and the test checks both what the server stores and which edits the query still keeps.
 * Connections must be declared before the queries that point at them. The login provider is shared
 * by all databases, so the fixture clears it after each test.
 */
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/save_sequence.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "server_link.h"
#include "support/db/read_back.h"
#include "support/db/temp_database.h"

#include <gtest/gtest.h>

namespace {

// SELECT goes to the role DOK and not to REGTEST itself, so REGTEST reads the table only when it
// connects with that role. The GRANT and REVOKE pair leaves REGTEST2 with no rights on the table.
// Row 1 is the starting point the expected values of the save tests are built on.
const char* const kServerSchema = R"sql(
CREATE ROLE DOK;
CREATE TABLE SP_LAB (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), PHONE VARCHAR(20), NOTE BLOB SUB_TYPE 1);
INSERT INTO SP_LAB (ID, NAME, PHONE, NOTE) VALUES (1, 'Общий анализ', '111', 'утром');
GRANT SELECT ON SP_LAB TO ROLE DOK;
GRANT DOK TO REGTEST;
GRANT ALL ON SP_LAB TO REGTEST2;
REVOKE ALL ON SP_LAB FROM REGTEST2;
)sql";

// A connection as the data module makes one, through the login prompt when asked.
struct Connection {
    // Declared before the transaction, which takes its address, and so destroyed after it.
    db::Database database;
    db::Transaction transaction{QStringLiteral("IBTransaction1"), &database};
    Connection(const QString& name, const QStringList& params)
    {
        database.databaseName = name;
        database.params = params;
        // Points at a member of this same object, so a Connection has to stay where it was made.
        database.defaultTransaction = &transaction;
        // With nowait a row locked by another connection is reported at once. Both connections of
        // a test run in one thread, so a waiting update would block the very code that has to
        // commit the other one. With read_committed a new statement sees what others have
        // committed since.
        transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
    }
};

// Server values as text, without the padding of CHAR columns.
QString scalar(db::Database& database, const QString& sql)
{
    // The connection need not be open yet: the role test passes databases it never opened itself.
    return testsupport::scalar(database, sql).toString().trimmed();
}

class ServerTest : public ::testing::Test {
protected:
    // The providers set below capture locals of the test body by reference, so none may stay
    // installed once that body has returned.
    void TearDown() override { db::Database::setLoginProvider(nullptr); }
};

TEST_F(ServerTest, WrongPasswordIsALoginErrorAndThePromptAnswerIsUsed)
{
    // Comes first in each test because it introduces `server`, which the following lines use.
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    // Any text added to the right password makes a wrong one, whatever password the server was set
    // up with.
    Connection wrong(sdb.databaseName(), sdb.params(server.user, server.userPassword + "x"));
    try {
        wrong.database.open();
        // FAIL returns from the test, so the prompt checks below run only after the login was
        // refused.
        FAIL() << "connected with a wrong password";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.engineCode(), 335544472L) << e.message().toStdString();  // isc_login
    }
    EXPECT_FALSE(wrong.database.connected());

    // The prompt gets the user name of the parameters and answers with its own.
    QString prefilled;
    // Returning true makes open() go on with what the provider wrote into the request.
    db::Database::setLoginProvider([&](db::LoginRequest& request) {
        prefilled = request.userName;
        // The lower-case spelling differs both from SOMEONE and from the configured name, so the
        // userName() check below shows that the answer of the prompt was taken.
        request.userName = server.user.toLower();
        request.password = server.userPassword;
        return true;
    });
    Connection prompted(sdb.databaseName(), {"lc_ctype=WIN1251", "user_name=SOMEONE"});
    prompted.database.loginPrompt = true;
    prompted.database.open();
    EXPECT_EQ(prefilled, QStringLiteral("SOMEONE"));
    EXPECT_EQ(prompted.database.userName(), server.user.toLower());
    // The stored parameters still name SOMEONE: the answer serves the login without being written
    // into them.
    EXPECT_EQ(prompted.database.params, (QStringList{"lc_ctype=WIN1251", "user_name=SOMEONE"}));  // no password kept

    // Returning false means the user closed the prompt, which open() reports as LoginCancelled.
    db::Database::setLoginProvider([](db::LoginRequest&) { return false; });
    Connection cancelled(sdb.databaseName(), {"user_name=SYSDBA"});
    cancelled.database.loginPrompt = true;
    EXPECT_THROW(cancelled.database.open(), db::LoginCancelled);
}

TEST_F(ServerTest, RoleGrantsDecideWhatAUserMayRead)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    QStringList withRole = sdb.params(server.user, server.userPassword);
    // The role takes effect only when it is named at connect time; the grant to the user alone
    // does not switch it on.
    withRole << "sql_role_name=DOK";
    Connection granted(sdb.databaseName(), withRole);
    EXPECT_EQ(scalar(granted.database, "SELECT CURRENT_ROLE FROM RDB$DATABASE"), QStringLiteral("DOK"));
    EXPECT_EQ(scalar(granted.database, "SELECT NAME FROM SP_LAB"), QStringLiteral("Общий анализ"));

    QStringList notGranted = sdb.params(server.user2, server.user2Password);
    notGranted << "sql_role_name=DOK";
    Connection refused(sdb.databaseName(), notGranted);
    // Naming a role the user was not granted does not stop the login. The connection just runs
    // without it, so the refusal comes later, when the table is read.
    EXPECT_NE(scalar(refused.database, "SELECT CURRENT_ROLE FROM RDB$DATABASE"), QStringLiteral("DOK"));
    try {
        scalar(refused.database, "SELECT NAME FROM SP_LAB");
        FAIL() << "a user without the role's grant read the table";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlCode(), -551) << e.message().toStdString();  // no permission
    }
}

// The lab book on a connection, its changes cached as the data module's books do.
std::unique_ptr<db::Query> labQuery(Connection& c)
{
    // The query keeps a pointer to the database of `c`, so the connection must outlive the
    // returned object.
    auto q = std::make_unique<db::Query>(QStringLiteral("IBQuery53"), &c.database);
    q->setSql(QStringLiteral("SELECT * FROM SP_LAB ORDER BY ID"));
    // Edits stay in the query until applyUpdates() or a save sends them, which lets a test change
    // the row elsewhere in between.
    q->cachedUpdates = true;
    // The order is refresh, update, insert, delete. :OLD_ID is the key as it was read, so the row
    // is found even when ID itself was edited. The update writes all three columns, so an
    // unchanged one must carry the value stored now or it would undo another user's change.
    q->updateSql = {QStringLiteral("SELECT * FROM SP_LAB WHERE ID = :ID"),
                    QStringLiteral("UPDATE SP_LAB SET NAME = :NAME, PHONE = :PHONE, NOTE = :NOTE WHERE ID = :OLD_ID"),
                    QStringLiteral("INSERT INTO SP_LAB (ID, NAME, PHONE, NOTE) VALUES (:ID, :NAME, :PHONE, :NOTE)"),
                    QStringLiteral("DELETE FROM SP_LAB WHERE ID = :OLD_ID")};
    // The conflict message names the column by this label, which a test below looks for.
    q->fieldSettings("NAME").displayLabel = QStringLiteral("Название");
    q->open();
    return q;
}

void setField(db::Query& q, const char* field, const QVariant& value)
{
    // A query that is already editing or appending is left as it is, so several calls in a row
    // change one and the same record.
    if (q.state() == db::DataSetState::Browse)
        q.edit();
    q.fieldByName(field).setValue(value);
}

// Runs the save of `q` with another change of the same unit of work; the
// message of the update conflict it must end with.
QString conflictOfSave(Connection& c, db::Query& q)
{
    try {
        // Left by an exception, the unit of work must undo all it did, the insert below included.
        // A test that calls this twice relies on it: a row 9 left by the first call would break
        // the primary key on the second.
        db::UnitOfWork work(c.transaction);
        db::Statement other(QString(), &c.database);
        other.setSql(QStringLiteral("INSERT INTO SP_LAB (ID, NAME) VALUES (9, 'тоже в сохранении')"));
        // Runs before the save, so the transaction already holds a change when the conflict comes
        // up.
        other.execQuery();
        work.save({&q});
    } catch (const db::UpdateConflict& e) {
        return e.message();
    }
    // FAIL cannot be used here, as it returns without a value and this function returns a string.
    ADD_FAILURE() << "no update conflict";
    return QString();
}

TEST_F(ServerTest, AnotherUsersChangeOfAnotherColumnSurvivesThisUsersSave)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection first(sdb.databaseName(), sdb.sysdbaParams());
    Connection second(sdb.databaseName(), sdb.sysdbaParams());
    auto a = labQuery(first);
    // Both queries read the row before either saves, so `b` still holds phone 111 when `a` stores
    // 222.
    auto b = labQuery(second);
    setField(*a, "PHONE", "222");
    EXPECT_TRUE(db::saveDatasets(first.transaction, {a.get()}, db::SaveVariant::KeepChanges));

    setField(*b, "NAME", "Биохимия");
    setField(*b, "NOTE", "вечером");
    // The update of `b` sets PHONE too. It has to write 222, the value stored by now, and not the
    // 111 that `b` had read.
    EXPECT_TRUE(db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(scalar(first.database, "SELECT NAME || ' ' || PHONE || ' ' || NOTE FROM SP_LAB"),
              QStringLiteral("Биохимия 222 вечером"));
    EXPECT_EQ(b->fieldByName("PHONE").asString(), QStringLiteral("222"));  // read back after the save

    // The refreshed row is the new starting point: changing the phone again is no conflict.
    setField(*b, "PHONE", "333");
    // The comparison now starts from 222. Were it still 111, this user's own refreshed row would
    // look changed by someone else.
    EXPECT_TRUE(db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(scalar(first.database, "SELECT PHONE FROM SP_LAB"), QStringLiteral("333"));
}

TEST_F(ServerTest, ASameColumnChangeIsAnUpdateConflictThatStoresNothingAndKeepsTheEditsForARetry)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection first(sdb.databaseName(), sdb.sysdbaParams());
    Connection second(sdb.databaseName(), sdb.sysdbaParams());
    auto a = labQuery(first);
    auto b = labQuery(second);
    // The test goes through two kinds of conflict in turn: first the row is locked by an open
    // transaction, then it is free but holds another value.
    setField(*a, "NAME", "от первого");
    a->applyUpdates();  // holds the row, not committed

    setField(*b, "NAME", "от второго");
    setField(*b, "PHONE", "444");
    // The first user's uncommitted update holds the row, so the engine itself refuses the write;
    // its text follows the Russian sentence.
    QString message = conflictOfSave(second, *b);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Эти данные сейчас изменяет другой пользователь")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("update conflicts with concurrent update"))) << message.toStdString();
    EXPECT_TRUE(b->updatesPending());

    // Stored meanwhile: the same column no longer holds what the second user started from.
    first.transaction.commitRetaining();
    // The lock is gone, so this time the conflict comes from comparing values: NAME was read as
    // «Общий анализ» and is now «от первого». The message gives the column's label and the stored
    // value.
    message = conflictOfSave(second, *b);
    EXPECT_TRUE(message.contains(QStringLiteral("«Название» — теперь «от первого»"))) << message.toStdString();
    // Phone 111 shows that the PHONE edit was not stored by itself, although nobody else had
    // touched that column.
    EXPECT_EQ(scalar(first.database, "SELECT NAME || ' ' || PHONE FROM SP_LAB WHERE ID = 1"),
              QStringLiteral("от первого 111"));
    // The other change of the same unit of work went back together with the failed save.
    EXPECT_EQ(scalar(first.database, "SELECT COUNT(*) FROM SP_LAB WHERE ID = 9"), QStringLiteral("0"));
    EXPECT_EQ(b->fieldByName("NAME").asString(), QStringLiteral("от второго"));
    EXPECT_EQ(b->fieldByName("PHONE").asString(), QStringLiteral("444"));
    EXPECT_TRUE(b->updatesPending());

    // The retry compares with what is stored now and writes the second user's values.
    EXPECT_TRUE(db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(scalar(first.database, "SELECT NAME || ' ' || PHONE FROM SP_LAB WHERE ID = 1"),
              QStringLiteral("от второго 444"));
}

TEST_F(ServerTest, AChangeOfARowAnotherUserDeletedIsAConflictAndIsDropped)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection first(sdb.databaseName(), sdb.sysdbaParams());
    Connection second(sdb.databaseName(), sdb.sysdbaParams());
    // Reads the row before it is deleted, so the edit has a record to belong to.
    auto b = labQuery(second);
    setField(*b, "NAME", "от второго");
    db::Statement remove(QString(), &first.database);
    remove.setSql(QStringLiteral("DELETE FROM SP_LAB"));
    remove.execQuery();
    first.transaction.commit();

    EXPECT_TRUE(conflictOfSave(second, *b).contains(QStringLiteral("удалил эту запись")));
    // No stored row is left to retry against, so the edit is dropped, unlike after a conflict over
    // a value.
    EXPECT_FALSE(b->updatesPending());
    // False means there was nothing to save.
    EXPECT_FALSE(db::saveDatasets(second.transaction, {b.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(scalar(first.database, "SELECT COUNT(*) FROM SP_LAB"), QStringLiteral("0"));
}

// Cuts the connection of `victim` as an administrator does, from another connection.
void cutConnection(Connection& admin, db::Database& victim)
{
    // The victim reports its own number, so this has to run while its connection still works.
    const QString id = scalar(victim, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    // Runs on the other connection, which must have the right to end foreign attachments; the
    // caller passes one logged in as SYSDBA.
    db::Statement cut(QString(), &admin.database);
    cut.setSql(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") + id);
    cut.execQuery();
    admin.transaction.commit();  // the monitoring tables are read once per transaction
}

TEST_F(ServerTest, ALostConnectionKeepsTheEditsAndTheNextSaveConnectsAgainAndStoresEachOnce)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    Connection admin(sdb.databaseName(), sdb.sysdbaParams());
    // No password is among the parameters, so each connect has to go through the provider, which
    // records the name it was offered.
    Connection user(sdb.databaseName(), {QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")});
    user.database.loginPrompt = true;
    QStringList offered;
    db::Database::setLoginProvider([&](db::LoginRequest& request) {
        offered << request.userName;
        // Changing the spelling tells the two logins apart: the first is offered SYSDBA from the
        // parameters, the second the sysdba that the first login used.
        request.userName = request.userName.toLower();
        request.password = server.sysdbaPassword;
        return true;
    });
    auto lab = labQuery(user);
    setField(*lab, "NAME", "Биохимия");
    lab->applyUpdates();  // in the transaction when the connection goes
    // The new record is not posted, so at the cut there is one change applied but not committed
    // and one still being typed.
    lab->append();
    lab->fieldByName("ID").setValue(2);
    lab->fieldByName("NAME").setValue("Коагулограмма");
    cutConnection(admin, user.database);

    try {
        // CancelChanges is chosen on purpose: even this variant may not throw the edits away when
        // the connection is lost.
        db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::CancelChanges);
        FAIL() << "saved over a cut connection";
    } catch (const db::ConnectionLost& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Соединение с базой данных потеряно")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(user.database.connected());
    // The server rolled back the applied change with the connection, so the query has to count it
    // as pending again.
    EXPECT_FALSE(user.transaction.inTransaction());
    EXPECT_TRUE(lab->active());
    EXPECT_TRUE(lab->updatesPending()) << "kept, whatever the variant";
    EXPECT_EQ(lab->fieldByName("NAME").asString(), QStringLiteral("Коагулограмма"));
    lab->first();
    EXPECT_EQ(lab->fieldByName("NAME").asString(), QStringLiteral("Биохимия"));
    // Row 1 still exists on the server with its old name, so the next save has to delete it there,
    // while row 2 has to be inserted.
    lab->deleteRecord();  // cached: the change it had applied is pending again

    EXPECT_TRUE(db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::KeepChanges));
    EXPECT_EQ(offered, (QStringList{"SYSDBA", "sysdba"})) << "asked again, offering the lost connection's user";
    EXPECT_EQ(scalar(admin.database, "SELECT LIST(ID || ' ' || NAME) FROM SP_LAB"), QStringLiteral("2 Коагулограмма"));
    // Nothing is pending after the save, so a second one cannot store the rows again.
    EXPECT_FALSE(db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::KeepChanges));
}

TEST_F(ServerTest, AServerThatStopsDuringASaveKeepsTheEditsUntilItIsBack)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase sdb(server, kServerSchema);
    // Only the user's connection goes through the link; `sdb` and the later `admin` reach the
    // server directly. Declared before `user`, the link is still there when that connection is
    // closed.
    ServerLink link(server.host);
    Connection user(link.databaseName(sdb.databaseName()), sdb.sysdbaParams());
    auto lab = labQuery(user);
    setField(*lab, "NAME", "Биохимия");
    lab->applyUpdates();
    setField(*lab, "PHONE", "555");  // joins the change already applied: written at once
    lab->post();
    // As in the test above, the save meets one change already applied and one record not posted
    // yet.
    lab->append();
    lab->fieldByName("ID").setValue(2);
    lab->fieldByName("NAME").setValue("Коагулограмма");

    link.stop();
    // Here the connection breaks under the save. The attempt after it finds no connection and
    // fails to make one, which gives a different message.
    EXPECT_THROW(db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::KeepChanges), db::ConnectionLost);
    EXPECT_FALSE(user.database.connected());
    EXPECT_TRUE(lab->updatesPending());
    // While the server is away, a save says so and keeps everything.
    try {
        db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::KeepChanges);
        FAIL() << "saved without a server";
    } catch (const db::ConnectionLost& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Нет соединения с базой данных")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(lab->updatesPending());

    // Listens on the same port again, so the database name held by `user` is still right.
    link.start();
    EXPECT_TRUE(db::saveDatasets(user.transaction, {lab.get()}, db::SaveVariant::KeepChanges));
    Connection admin(sdb.databaseName(), sdb.sysdbaParams());
    // COALESCE is needed because a NULL phone would make the whole joined text NULL, and LIST
    // leaves NULLs out: row 2 would be missing from the result.
    EXPECT_EQ(scalar(admin.database, "SELECT LIST(ID || ' ' || NAME || ' ' || COALESCE(PHONE, '-')) FROM SP_LAB"),
              QStringLiteral("1 Биохимия 555,2 Коагулограмма -"));
}

}  // namespace
