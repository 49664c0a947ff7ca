/*
 * Picks the schema scripts by file name pattern and hands them on as paths, as one text or as a
 * new embedded database.
 */
#include "support/db/register_schema.h"

#include <QDir>

namespace testsupport {

namespace {

QStringList schemaScripts(const QString& pattern)
{
    const QDir schema(QStringLiteral(REGISTER_SCHEMA_DIR));
    QStringList paths;
    // Names sort as text, which fixes the run order: "10_x.sql" would come before "2_x.sql", so
    // numbers need equal width.
    for (const QString& name : schema.entryList({pattern}, QDir::Files, QDir::Name))
        paths << schema.filePath(name);
    return paths;
}

}  // namespace

QStringList registerSchemaScripts()
{
    return schemaScripts(QStringLiteral("[0-9]*.sql"));
}

QStringList labSchemaScripts()
{
    return schemaScripts(QStringLiteral("lab_*.sql"));
}

QString registerSchemaText()
{
    QString sql;
    // The added line break keeps a script ending in a "--" comment from swallowing the next one's
    // first line.
    for (const QString& path : registerSchemaScripts())
        sql += readScriptFile(path) + QLatin1Char('\n');
    return sql;
}

TempDatabase freshRegister()
{
    return TempDatabase::fromFiles(registerSchemaScripts());
}

}  // namespace testsupport
