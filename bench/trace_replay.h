#pragma once

#include "isql.h"

#include "platform/db/trace.h"

#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// The statements a traced run executed, written out for isql-fb (isql binds
// no parameters, so each value goes into the text) or kept with their
// values for a replay through the client API.

// A value as an SQL literal.
inline QString sqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QDate: return QStringLiteral("DATE '%1'").arg(value.toDate().toString(Qt::ISODate));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return value.toString();
    default:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
}

// `sql` with every ":name" outside quotes replaced by what `replacement`
// gives for the name.
inline QString replaceParameters(const QString& sql, const std::function<QString(const QString&)>& replacement)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char(':') || i + 1 >= sql.size() || !sql[i + 1].isLetter()) {
            out += c;
            continue;
        }
        int end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
            ++end;
        out += replacement(sql.mid(i + 1, end - i - 1));
        i = end - 1;
    }
    return out;
}

// The value bound to the parameter `name` of the entry (invalid when none).
inline QVariant boundValue(const db::TraceEntry& entry, const QString& name)
{
    for (const auto& [param, value] : entry.params)
        if (param.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QVariant();
}

// The statement with every ":name" outside quotes replaced by its value.
inline QString withValues(const db::TraceEntry& entry)
{
    return replaceParameters(entry.sql, [&](const QString& name) { return sqlLiteral(boundValue(entry, name)); });
}

// Runs `run` with every statement it executes traced, and writes them with
// their values into the isql-fb script `name` in `dir`, connected to the
// database at `path`. Returns how many statements there were.
inline int traceForIsql(const QTemporaryDir& dir, const QString& name, const QString& path,
                        const std::function<void()>& run)
{
    QString text = QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\n").arg(path);
    int statements = 0;
    db::setTraceHook([&](const db::TraceEntry& entry) {
        text += withValues(entry) + QStringLiteral(";\n");
        ++statements;
    });
    run();
    db::setTraceHook(nullptr);
    writeIsqlScript(dir, name, text);
    return statements;
}

// Runs `run` with every statement it executes traced, and keeps them with
// their values in the file `path`, for loadTrace. Returns how many
// statements there were.
inline int traceToFile(const QString& path, const std::function<void()>& run)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QDataStream out(&file);
    int statements = 0;
    db::setTraceHook([&](const db::TraceEntry& entry) {
        out << entry.sql << qint32(entry.params.size());
        for (const auto& [name, value] : entry.params)
            out << name << value;
        ++statements;
    });
    run();
    db::setTraceHook(nullptr);
    return statements;
}

inline std::vector<db::TraceEntry> loadTrace(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QDataStream in(&file);
    std::vector<db::TraceEntry> entries;
    while (!in.atEnd()) {
        db::TraceEntry entry;
        qint32 params = 0;
        in >> entry.sql >> params;
        for (qint32 i = 0; i < params; ++i) {
            QString name;
            QVariant value;
            in >> name >> value;
            entry.params.push_back({name, value});
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
