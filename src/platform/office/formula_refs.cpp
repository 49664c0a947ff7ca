#include "platform/office/formula_refs.h"

#include "platform/office/office_error.h"

#include <functional>

namespace office::formula {
namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}
bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A reference may start at `pos` only when no name runs into it from the left.
bool startsToken(const QString& f, qsizetype pos)
{
    return pos == 0 || !isNameChar(f[pos - 1]);
}

// ... and ends at `pos` only when no name or call continues it.
bool endsToken(const QString& f, qsizetype pos)
{
    return pos >= f.size() || !(isNameChar(f[pos]) || f[pos] == u'(');
}

// Calls `token` at every position outside literals; it returns the length
// of the reference it consumed and appends its rewriting to `out`, or
// returns 0 to let the character through.
QString rewrite(const QString& f, const std::function<qsizetype(qsizetype, QString&)>& token)
{
    QString out;
    out.reserve(f.size() + 8);
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f[i];
        if (c == u'"' || c == u'\'') {
            // A literal ends at the next lone quote; a doubled quote is inside.
            qsizetype j = i + 1;
            while (j < f.size()) {
                if (f[j] == c) {
                    if (j + 1 < f.size() && f[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(f).mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (startsToken(f, i)) {
            if (const qsizetype used = token(i, out)) {
                i += used;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// One A1 cell reference: "$B$7".
struct A1Ref {
    int column = 0;
    int row = 0;
    bool absColumn = false;
    bool absRow = false;
    qsizetype length = 0;
};

A1Ref readA1(const QString& f, qsizetype pos)
{
    A1Ref ref;
    qsizetype p = pos;
    if (p < f.size() && f[p] == u'$') {
        ref.absColumn = true;
        ++p;
    }
    const qsizetype letters = p;
    while (p < f.size() && isAsciiLetter(f[p]) && p - letters < 3)
        ref.column = ref.column * 26 + (f[p++].toUpper().unicode() - u'A' + 1);
    if (p == letters)
        return {};
    if (p < f.size() && f[p] == u'$') {
        ref.absRow = true;
        ++p;
    }
    const qsizetype digits = p;
    qint64 row = 0;
    while (p < f.size() && isDigit(f[p]) && p - digits < 8)
        row = row * 10 + (f[p++].unicode() - u'0');
    if (p == digits || !endsToken(f, p) || row < 1 || row > kMaxRows || ref.column > kMaxColumns)
        return {};
    ref.row = int(row);
    ref.length = p - pos;
    return ref;
}

void appendA1(QString& out, const A1Ref& ref)
{
    if (ref.column < 1 || ref.column > kMaxColumns || ref.row < 1 || ref.row > kMaxRows) {
        out += QStringLiteral("#REF!");
        return;
    }
    if (ref.absColumn)
        out += u'$';
    out += columnName(ref.column);
    if (ref.absRow)
        out += u'$';
    out += QString::number(ref.row);
}

// Rewrites every A1 cell reference of `f` through `change`.
QString rewriteA1(const QString& f, const std::function<void(A1Ref&)>& change)
{
    return rewrite(f, [&](qsizetype pos, QString& out) -> qsizetype {
        A1Ref ref = readA1(f, pos);
        if (!ref.length)
            return 0;
        change(ref);
        appendA1(out, ref);
        return ref.length;
    });
}

// One part of an R1C1 reference: "R", "R5", "R[-1]".
struct R1C1Part {
    bool present = false;
    bool absolute = false;
    int value = 0;  // the number, or the offset of a relative part
};

R1C1Part readR1C1Part(const QString& f, qsizetype& p, QChar letter)
{
    R1C1Part part;
    if (p >= f.size() || f[p].toUpper() != letter)
        return part;
    qsizetype q = p + 1;
    if (q < f.size() && f[q] == u'[') {
        qsizetype r = q + 1;
        const bool negative = r < f.size() && f[r] == u'-';
        if (negative || (r < f.size() && f[r] == u'+'))
            ++r;
        const qsizetype digits = r;
        qint64 n = 0;
        while (r < f.size() && isDigit(f[r]) && r - digits < 8)
            n = n * 10 + (f[r++].unicode() - u'0');
        if (r == digits || r >= f.size() || f[r] != u']')
            return part;
        part.value = int(negative ? -n : n);
        p = r + 1;
    } else if (q < f.size() && isDigit(f[q])) {
        qint64 n = 0;
        const qsizetype digits = q;
        while (q < f.size() && isDigit(f[q]) && q - digits < 8)
            n = n * 10 + (f[q++].unicode() - u'0');
        part.absolute = true;
        part.value = int(n);
        p = q;
    } else {
        p = q;  // "R" alone: this row
    }
    part.present = true;
    return part;
}

int resolve(const R1C1Part& part, int here, int limit, const QString& formula)
{
    const int value = part.absolute ? part.value : here + part.value;
    if (value < 1 || value > limit)
        throw OfficeError(QStringLiteral("Ссылка за пределами листа в формуле «%1»").arg(formula));
    return value;
}

}  // namespace

QString fromR1C1(const QString& r1c1, CellRef at)
{
    const QString body = r1c1.startsWith(u'=') ? r1c1.mid(1) : r1c1;
    return rewrite(body, [&](qsizetype pos, QString& out) -> qsizetype {
        qsizetype p = pos;
        const R1C1Part row = readR1C1Part(body, p, u'R');
        const R1C1Part column = readR1C1Part(body, p, u'C');
        if ((!row.present && !column.present) || !endsToken(body, p))
            return 0;
        QString ref;
        if (column.present) {
            if (column.absolute)
                ref += u'$';
            ref += columnName(resolve(column, at.column, kMaxColumns, r1c1));
        }
        if (row.present) {
            if (row.absolute)
                ref += u'$';
            ref += QString::number(resolve(row, at.row, kMaxRows, r1c1));
        }
        // A whole row or column alone is written as a range of itself ("B:B").
        const bool inRange = (pos > 0 && body[pos - 1] == u':') || (p < body.size() && body[p] == u':');
        out += row.present != column.present && !inRange ? ref + u':' + ref : ref;
        return p - pos;
    });
}

QString shifted(const QString& a1, int rowOffset, int columnOffset)
{
    return rewriteA1(a1, [&](A1Ref& ref) {
        if (!ref.absRow)
            ref.row += rowOffset;
        if (!ref.absColumn)
            ref.column += columnOffset;
    });
}

QString withRowsInserted(const QString& a1, int row, int count)
{
    return rewriteA1(a1, [&](A1Ref& ref) {
        if (ref.row >= row)
            ref.row += count;
    });
}

}  // namespace office::formula
