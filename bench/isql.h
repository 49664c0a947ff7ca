#pragma once

#include "platform/text/cp1251.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// The Firebird client tool isql-fb as the reference of the database
// benchmarks: it runs a script whose results it prints to /dev/null.

// Writes a script in the bytes of the connection's character set, as isql reads it.
inline QString writeIsqlScript(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text::toCp1251(text)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// Runs the script once. Call it while this process holds no connection:
// the embedded engine opens a database file for one process at a time.
inline void runIsqlScript(const QString& scriptPath)
{
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), scriptPath});
    if (!isql.waitForFinished(600000) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().left(500).constData());
        std::exit(1);
    }
}
