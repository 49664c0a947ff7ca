/*
 * Gives each data module test a register database of its own. The first SetUp builds a template by
 * running the schema scripts; each SetUp then copies it into the test's own folder, creates the
 * module, publishes it through the global dmV and connects it. The helpers exec and scalar use the
 * module's main transaction, so scalar also sees changes its datasets have saved but not
 * committed. They need a connected module and so work only between SetUp and TearDown.
 */
#include "data_module_fixture.h"

#include "platform/db/script_runner.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>

namespace {

const QStringList kParams{"user_name=SYSDBA", "password=masterkey", "lc_ctype=WIN1251"};

// The fresh register every test copies.
QString templateDatabase()
{
    // Static like the path, so the folder lasts until the program ends and later tests can still
    // copy the file.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("template.fdb");
        db::Database::create(file, kParams);
        db::Database database;
        db::Transaction transaction("schema", &database);
        database.databaseName = file;
        database.params = kParams;
        database.defaultTransaction = &transaction;
        database.open();
        const QDir schema(QStringLiteral(REGISTER_SCHEMA_DIR));
        // Sorted by name as text, so "10" would run before "2": script numbers need leading zeros
        // to run in order.
        for (const QString& name : schema.entryList({"[0-9]*.sql"}, QDir::Files, QDir::Name)) {
            QFile script(schema.filePath(name));
            if (!script.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + name.toStdString());
            db::executeScript(database, transaction, QString::fromUtf8(script.readAll()));
        }
        // Closed before the path is handed out, so that a finished file is copied and not one
        // still in use.
        database.close();
        return file;
    }();
    return path;
}

}  // namespace

void DataModuleTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const QString file = dir_.filePath("register.fdb");
    ASSERT_TRUE(QFile::copy(templateDatabase(), file));
    dm = std::make_unique<TdmV>();
    dmV = dm.get();
    dm->IBDatabase1.databaseName = file;
    dm->IBDatabase1.params = kParams;
    dm->IBDatabase1.loginPrompt = false;
    dm->IBDatabase1.open();
}

void DataModuleTest::TearDown()
{
    // Destroys the module, and with it the connection, while the folder holding the database still
    // exists.
    dm.reset();
}

void DataModuleTest::exec(const QString& sql)
{
    db::Statement statement("exec", &dm->IBDatabase1, &dm->IBTransaction1);
    statement.setSql(sql);
    statement.execQuery();
    // The retaining commit keeps the transaction going, so datasets the test has already opened
    // stay open.
    dm->IBTransaction1.commitRetaining();
}

QVariant DataModuleTest::scalar(const QString& sql)
{
    db::Statement statement("scalar", &dm->IBDatabase1, &dm->IBTransaction1);
    statement.setSql(sql);
    statement.execQuery();
    // A query without rows gives an invalid QVariant, which reads as 0 or as empty text.
    return statement.eof() ? QVariant() : statement.field(0).value();
}

void DataModuleTest::openWith(db::Query& query, const char* param, const QVariant& value)
{
    query.close();
    query.paramByName(param).setValue(value);
    query.open();
}
