/*
 * Collects the numbered schema scripts and turns them into one text or a fresh embedded database.
 */
#include "support/db/register_schema.h"

#include <QDir>

namespace testsupport {

QStringList registerSchemaScripts()
{
    const QDir schema(QStringLiteral(REGISTER_SCHEMA_DIR));
    QStringList paths;
    // Names sort as text, so 10_a.sql would run before 2_a.sql; numbers need equal width.
    for (const QString& name : schema.entryList({"[0-9]*.sql"}, QDir::Files, QDir::Name))
        paths << schema.filePath(name);
    return paths;
}

QString registerSchemaText()
{
    QString sql;
    for (const QString& path : registerSchemaScripts())
        sql += readScriptFile(path) + QLatin1Char('\n');
    return sql;
}

TempDatabase freshRegister()
{
    return TempDatabase::fromFiles(registerSchemaScripts());
}

}  // namespace testsupport
