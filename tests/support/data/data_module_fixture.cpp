/*
 * Connects a data module to a fresh database for each test and gives short ways to run and read
 * SQL through it. Most helpers share the module's own connection and transaction, while committed
 * reads through a separate one, so a test can tell pending changes from stored ones.
 */
#include "support/data/data_module_fixture.h"

#include "platform/db/statement.h"

#include "support/db/read_back.h"
#include "support/db/register_schema.h"

void DataModuleTest::SetUp()
{
    register_.emplace(testsupport::freshRegister());
    dm = std::make_unique<TdmV>();
    dmV = dm.get();
    dm->IBDatabase1.databaseName = register_->path();
    dm->IBDatabase1.params = register_->params();
    dm->IBDatabase1.loginPrompt = false;
    dm->IBDatabase1.open();
}

void DataModuleTest::TearDown()
{
    // The module goes before the database whose file it is connected to.
    dm.reset();
    register_.reset();
}

void DataModuleTest::exec(const QString& sql)
{
    db::Statement statement("exec", &dm->IBDatabase1, &dm->IBTransaction1);
    statement.setSql(sql);
    statement.execQuery();
    dm->IBTransaction1.commitRetaining();
}

QVariant DataModuleTest::scalar(const QString& sql)
{
    return testsupport::scalar(dm->IBDatabase1, sql, &dm->IBTransaction1);
}

QStringList DataModuleTest::column(const QString& sql)
{
    return testsupport::column(dm->IBDatabase1, sql, &dm->IBTransaction1);
}

QString DataModuleTest::committed(const QString& sql)
{
    return testsupport::committed(*register_, sql);
}

void DataModuleTest::openWith(db::Query& query, const char* param, const QVariant& value)
{
    query.close();
    query.paramByName(param).setValue(value);
    query.open();
}
