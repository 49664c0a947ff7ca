#pragma once

#include "isql.h"

#include "platform/db/trace.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

// The statements a traced run executed, written out for isql-fb: isql binds
// no parameters, so each value goes into the text.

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

// The statement with every ":name" outside quotes replaced by its value.
inline QString withValues(const db::TraceEntry& entry)
{
    QString out;
    bool quoted = false;
    const QString& sql = entry.sql;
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
        const QString name = sql.mid(i + 1, end - i - 1);
        for (const auto& [param, value] : entry.params)
            if (param.compare(name, Qt::CaseInsensitive) == 0) {
                out += sqlLiteral(value);
                break;
            }
        i = end - 1;
    }
    return out;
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
