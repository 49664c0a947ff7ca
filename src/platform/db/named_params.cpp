/*
 * Rewrites ":name" parameters to "?" in one pass from left to right. At each position
 * skipNonCode() decides whether a literal, quoted identifier or comment starts there; such a run
 * is copied whole, so a colon inside it is not taken for a parameter.
 */
#include "platform/db/named_params_p.h"

#include <algorithm>

namespace db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
// Digits and "$" may continue a name but not start one, so ":30" stays plain text.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

// `from` must be a valid index into the text. A quote or block comment that is not closed runs to
// the end.
qsizetype skipNonCode(const QString& sql, qsizetype from)
{
    const QChar c = sql[from];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype i = from + 1;
        while (i < sql.size()) {
            if (sql[i] == c) {
                if (i + 1 < sql.size() && sql[i + 1] == c) {
                    // In 'it''s' the quotes at 3 and 4 are skipped as a pair, and the one at 6
                    // ends the run at 7.
                    i += 2;
                    continue;
                }  // doubled quote
                return i + 1;
            }
            ++i;
        }
        return i;
    }
    if (sql.mid(from, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
        // The line feed is left out of the run and copied as ordinary text.
        return end < 0 ? sql.size() : end;
    }
    if (sql.mid(from, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), from + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return from;
}

QStringList NamedParamsSql::names() const
{
    QStringList result;
    for (const QString& name : markers) {
        // For :Id and :ID only the first spelling, Id, is kept.
        const bool known = std::any_of(result.begin(), result.end(),
                                       [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (!known)
            result << name;
    }
    return result;
}

NamedParamsSql parseNamedParams(const QString& sql)
{
    NamedParamsSql out;
    out.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const qsizetype next = skipNonCode(sql, i);
        if (next != i) {
            out.sql += QStringView(sql).mid(i, next - i);
            i = next;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            // For ":ID" at position 10, end is 13 and the name is the 2 characters from 11.
            out.markers << sql.mid(i + 1, end - i - 1);
            out.sql += QLatin1Char('?');
            i = end;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

}  // namespace db
