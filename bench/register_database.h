#pragma once

// A register database for a benchmark: made from the schema scripts of the
// program, then filled by the benchmark's own scripts.

#include "data/data_module.h"
#include "platform/db/database.h"
#include "platform/db/script_runner.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdlib>

// Brings every index's statistics up to date, as a restore does for a
// register in use; without them the optimiser takes the diagnosis code's
// index for a selective one.
inline const char* const kIndexStatistics = R"sql(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE N VARCHAR(63);
BEGIN
  FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX ' || TRIM(:N);
END^
SET TERM ; ^
)sql";

inline void createRegister(const QString& path, const QStringList& params, const QStringList& fillScripts)
{
    db::Database::create(path, params);
    db::Database database;
    db::Transaction transaction(QStringLiteral("fill"), &database);
    database.databaseName = path;
    database.params = params;
    database.defaultTransaction = &transaction;
    database.open();
    const QDir schema(QStringLiteral(REGISTER_SCHEMA_DIR));
    for (const QString& name : schema.entryList({"[0-9]*.sql"}, QDir::Files, QDir::Name)) {
        QFile script(schema.filePath(name));
        if (!script.open(QIODevice::ReadOnly))
            std::exit(1);
        db::executeScript(database, transaction, QString::fromUtf8(script.readAll()));
    }
    for (const QString& fill : fillScripts)
        db::executeScript(database, transaction, fill);
    database.close();
}

// The program's data module on the register, as the program connects it
// once its login is done; `dmV` points at it.
inline void connectDataModule(TdmV& module, const QString& path, const QStringList& params)
{
    dmV = &module;
    module.IBDatabase1.databaseName = path;
    module.IBDatabase1.params = params;
    module.IBDatabase1.loginPrompt = false;
    module.IBDatabase1.open();
}
