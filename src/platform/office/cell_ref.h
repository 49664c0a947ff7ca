#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>

// Cell addresses of a sheet: rows and columns counted from 1, as Excel counts.
namespace office {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct CellRef {
    int row = 1;
    int column = 1;
};

// A rectangle of cells, both corners included.
struct Area {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static Area cell(int row, int column) { return {row, column, row, column}; }
    static Area wholeRows(int top, int bottom) { return {top, 1, bottom, kMaxColumns}; }
    static Area wholeColumns(int left, int right) { return {1, left, kMaxRows, right}; }
    static Area wholeSheet() { return {1, 1, kMaxRows, kMaxColumns}; }

    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    bool isWholeRows() const { return left == 1 && right == kMaxColumns; }
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool intersects(const Area& o) const
    {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    bool operator==(const Area&) const = default;
};

// 1 -> "A", 27 -> "AA".
QString columnName(int column);
void appendColumnName(std::string& out, int column);

// "B3", "$B$3"; nothing when the text is not a cell address inside the sheet.
std::optional<CellRef> parseCellRef(QStringView text);
// "A1:C5", "C5:A1" (corners in any order), a single cell "A1", whole columns
// "A:C" or whole rows "5:7".
std::optional<Area> parseArea(QStringView text);
// "A1:C5", or "A1" for one cell.
QString areaName(const Area& area);

// The area a text addresses; an OfficeError that quotes the text otherwise.
Area areaOrThrow(QStringView text);
// A row and column checked against the sheet's bounds.
CellRef cellOrThrow(int row, int column);

}  // namespace office
