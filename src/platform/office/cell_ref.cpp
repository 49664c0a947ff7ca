/*
 * Translates between written cell addresses and numeric rows and columns, and checks them against
 * the sheet's bounds. The parsers build on two small readers that consume a column or a row from a
 * moving position and answer 0 on failure; a text is accepted only when the position has reached
 * its end. The throwing variants turn a refusal into an OfficeError for callers that cannot go on
 * without an area.
 */
#include "platform/office/cell_ref.h"

#include "platform/office/office_error.h"

namespace office {
namespace {

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads "[$]letters" at `pos`; 0 when absent or beyond the last column.
int readColumn(QStringView text, qsizetype& pos)
{
    if (pos < text.size() && text[pos] == u'$')
        ++pos;
    int column = 0;
    const qsizetype start = pos;
    // Three letters already reach past the last column (XFD is 24 * 676 + 6 * 26 + 4 = 16384), so
    // a fourth is left unread and the caller's end check rejects the text.
    while (pos < text.size() && isLetter(text[pos]) && pos - start < 3)
        column = column * 26 + (text[pos++].toUpper().unicode() - u'A' + 1);
    return column <= kMaxColumns ? column : 0;
}

// Reads "[$]digits" at `pos`; 0 when absent or beyond the last row.
int readRow(QStringView text, qsizetype& pos)
{
    if (pos < text.size() && text[pos] == u'$')
        ++pos;
    qint64 row = 0;
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]) && pos - start < 8)
        row = row * 10 + (text[pos++].unicode() - u'0');
    return row <= kMaxRows ? int(row) : 0;
}

}  // namespace

QString columnName(int column)
{
    std::string s;
    appendColumnName(s, column);
    return QString::fromLatin1(s);
}

void appendColumnName(std::string& out, int column)
{
    char buffer[4];
    int n = 0;
    // Letters come out last first. One is subtracted because A counts as 1, not 0: 28 gives B,
    // then 27 / 26 = 1 gives A, hence "AB". Zero or less appends nothing.
    while (column > 0) {
        const int digit = (column - 1) % 26;
        buffer[n++] = char('A' + digit);
        column = (column - 1) / 26;
    }
    while (n > 0)
        out += buffer[--n];
}

std::optional<CellRef> parseCellRef(QStringView text)
{
    qsizetype pos = 0;
    const int column = readColumn(text, pos);
    const int row = readRow(text, pos);
    if (column == 0 || row == 0 || pos != text.size())
        return std::nullopt;
    return CellRef{row, column};
}

std::optional<Area> parseArea(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        const auto cell = parseCellRef(text);
        if (!cell)
            return std::nullopt;
        return Area::cell(cell->row, cell->column);
    }
    const QStringView first = text.left(colon);
    const QStringView second = text.mid(colon + 1);
    if (const auto a = parseCellRef(first)) {
        const auto b = parseCellRef(second);
        if (!b)
            return std::nullopt;
        // Sorted corners keep top <= bottom and left <= right, which Area's counts and tests rely
        // on: "C5:A1" becomes rows 1 to 5, columns 1 to 3.
        return Area{std::min(a->row, b->row), std::min(a->column, b->column), std::max(a->row, b->row),
                    std::max(a->column, b->column)};
    }
    qsizetype p1 = 0, p2 = 0;
    if (const int c1 = readColumn(first, p1); c1 && p1 == first.size()) {
        const int c2 = readColumn(second, p2);
        if (!c2 || p2 != second.size())
            return std::nullopt;
        return Area::wholeColumns(std::min(c1, c2), std::max(c1, c2));
    }
    // The failed column attempt may have moved p1. Without the restart "XFE5:7" would pass as rows
    // 5 to 7, its column 16385 skipped.
    p1 = 0;
    const int r1 = readRow(first, p1);
    const int r2 = readRow(second, p2);
    if (!r1 || !r2 || p1 != first.size() || p2 != second.size())
        return std::nullopt;
    return Area::wholeRows(std::min(r1, r2), std::max(r1, r2));
}

QString areaName(const Area& area)
{
    // Whole columns are written with their rows, "A:C" as "A1:C1048576", which parseArea reads
    // back as the same area.
    const QString first = columnName(area.left) + QString::number(area.top);
    if (area.top == area.bottom && area.left == area.right)
        return first;
    return first + u':' + columnName(area.right) + QString::number(area.bottom);
}

Area areaOrThrow(QStringView text)
{
    const auto area = parseArea(text.trimmed());
    if (!area)
        throw OfficeError(QStringLiteral("Неверный адрес диапазона: «%1»").arg(text));
    return *area;
}

CellRef cellOrThrow(int row, int column)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw OfficeError(QStringLiteral("Ячейка (%1, %2) за пределами листа").arg(row).arg(column));
    return {row, column};
}

}  // namespace office
