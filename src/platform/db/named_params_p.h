#pragma once

#include <QString>
#include <QStringList>

namespace db {

// An SQL text with its ":name" parameters replaced by the server's "?"
// markers; `markers` holds the name of each marker in order, so a name that
// occurs twice is listed twice. String literals, quoted identifiers and
// comments are left alone.
struct NamedParamsSql {
    QString sql;
    QStringList markers;
    QStringList names() const;  // each name once, in order of first occurrence
};

NamedParamsSql parseNamedParams(const QString& sql);

// The position after a quoted run (a doubled quote stays inside) or a
// comment starting at `from`, or `from` when none starts there.
qsizetype skipNonCode(const QString& sql, qsizetype from);

}  // namespace db
