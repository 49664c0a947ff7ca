/*
 * Connects the program's module and a second desk to one new server database, so a test can set
 * their transactions against each other.
 */
#include "support/data/server_register_fixture.h"

#include "support/db/register_schema.h"

void ServerRegisterTest::SetUp()
{
    REQUIRE_FB_SERVER(server);
    sdb.emplace(server, testsupport::registerSchemaText());
    desk.databaseName = sdb->databaseName();
    desk.params = sdb->sysdbaParams();
    desk.defaultTransaction = &deskTransaction;
    // With nowait, a lock held by the module's transaction fails the desk's statement at once
    // instead of hanging the test.
    deskTransaction.params = QStringList{"read_committed", "rec_version", "nowait"};
    desk.open();

    module.emplace();
    dmV = &*module;
    module->IBDatabase1.databaseName = sdb->databaseName();
    module->IBDatabase1.params = sdb->sysdbaParams();
    module->IBDatabase1.loginPrompt = false;
    module->IBDatabase1.open();
}

void ServerRegisterTest::TearDown()
{
    // The module is destroyed only after this, with the fixture's members, so the global never
    // dangles.
    dmV = nullptr;
}

void ServerRegisterTest::run(const char* sql)
{
    statement.close();
    statement.setSql(QString::fromUtf8(sql));
    statement.execQuery();
}
