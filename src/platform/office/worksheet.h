#pragma once

#include "platform/office/cell_input.h"
#include "platform/office/cell_ref.h"
#include "platform/office/package.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace office {

class Workbook;

// One sheet of a workbook. The cells live in a compact store of their own
// (a big report holds millions of them); everything else the sheet's part
// holds (views, print settings, drawings ...) stays in its XML and is
// written back as it came.
class Worksheet {
public:
    Worksheet(Workbook& book, QString name, QString partName);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    void load(const QByteArray& part, const QString& where);
    static QByteArray emptyPart();

    const QString& name() const { return name_; }
    const QString& partName() const { return partName_; }
    Workbook& workbook() const { return book_; }

    // Values. A text is stored as Excel stores the same text typed in
    // (CellInput); numbers and dates are stored as such.
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    void setDate(int row, int column, const QDate& date);
    void setFormulaR1C1(int row, int column, const QString& r1c1);
    void clearValue(int row, int column);
    // double, QString, QDate or bool; an invalid QVariant for an empty cell
    // and for a formula (its value is computed when the file is opened).
    QVariant value(int row, int column) const;
    // The value as the cell shows it: "2,5", "2,50" in the format "0.00",
    // "01.02.2010", the text.
    QString displayText(int row, int column) const;
    // "=SUM(C5:C9)", or empty when the cell holds no formula.
    QString formula(int row, int column) const;

    // Formats. `change` maps a cell's format to the new one; it is applied to
    // every cell of the area (to the row or column default for whole rows or
    // columns, which are never filled cell by cell).
    void changeFormat(const Area& area, const std::function<uint32_t(uint32_t)>& change);
    uint32_t formatAt(int row, int column) const;

    void merge(const Area& area);
    const std::vector<Area>& merges() const { return merges_; }

    void setColumnWidth(int left, int right, double width);
    double columnWidth(int column) const;  // in characters, the sheet's default when not set
    double rowHeight(int row) const;       // in points, 0 when the row has the default height
    // Widths and heights estimated from the texts of the area's cells;
    // merged cells do not count, as in Excel.
    void autoFitColumns(const Area& area);
    void autoFitRows(const Area& area);
    // Makes each row whose height was not set by hand as high as the lines
    // its wrapped texts take in their columns, when that is more than it has.
    void fitWrappedRows();

    // Copy and paste keep values, formats, formulas (their relative
    // references move with them) and merges; whole rows keep their heights.
    struct CopiedCells;
    CopiedCells copy(const Area& area) const;
    // Pastes at the top left of `target`, repeated over it when it is a
    // multiple of the copied block (a cell copied into a row of cells).
    void paste(const Area& target, const CopiedCells& cells);
    // Inserts `count` empty rows above `row`; the rows below move down with
    // their merges and every reference to them in the sheet's formulas.
    void insertRows(int row, int count);

    // Print settings: the sheet scaled to `pages` pages across, as many
    // pages down as it needs.
    void fitToPagesWide(int pages);

    void select(const Area& area);
    Area selection() const { return selection_; }
    void setTabSelected(bool selected) { tabSelected_ = selected; }

    // The used rectangle (rows and columns that hold cells); nothing when empty.
    std::optional<Area> usedArea() const;

    // The sheet's part, produced row by row while the package is written.
    Package::PartStreamFactory partStream() const;

private:
    enum class Kind : uint8_t { Blank, Number, String, Boolean, Error, Formula };
    struct Cell {
        uint16_t column = 0;
        Kind kind = Kind::Blank;
        uint32_t style = 0;
        union {
            double number = 0;
            uint32_t index;  // String: shared string; Formula, Error: entry of texts_
        };
    };
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        std::vector<Cell> cells;  // ordered by column
        Attributes attributes;    // as read, without r and spans
    };
    struct Column {
        double width = 0;  // 0: not set
        Attributes attributes;
        bool operator==(const Column&) const = default;
    };

    Cell& cellAt(int row, int column);
    const Cell* findCell(int row, int column) const;
    Row* findRow(int row);
    const Row* findRow(int row) const;
    void setCell(int row, int column, Kind kind, double number, uint32_t index);
    uint32_t addText(const std::string& text);
    void loadCells(pugi::xml_node sheetData);
    void loadColumns(pugi::xml_node cols);
    void loadMerges(pugi::xml_node mergeCells);
    void changeRowOrColumnFormats(const Area& area, const std::function<uint32_t(uint32_t)>& change);
    bool inMerge(int row, int column) const;
    double defaultColumnWidth() const;
    double defaultRowHeight() const;
    struct Sizing;
    // The height in points the texts of the row's cells in the columns of
    // `area` need; with `wrappedOnly` only wrapped texts of two lines or more
    // count. 0 when no text counts.
    double neededHeight(int row, const Area& area, bool wrappedOnly, Sizing& sizing);
    int linesOf(int row, const Cell& cell, Sizing& sizing);
    std::string setRowAttribute(Row& row, const char* name, const std::string& value);
    std::pair<std::string, std::string> framePart() const;
    void writeColumns(pugi::xml_node root) const;
    void writeMerges(pugi::xml_node root) const;
    void writeView(pugi::xml_node root) const;
    void writeRow(std::string& out, int number, const Row& row) const;

    Workbook& book_;
    QString name_;
    QString partName_;
    pugi::xml_document dom_;  // the part without its cells, columns and merges
    std::vector<Row> rows_;   // index 0 is row 1
    std::map<int, Column> columns_;
    std::vector<Area> merges_;
    std::vector<std::string> texts_;  // formulas (A1, no "=") and error values
    Area selection_ = Area::cell(1, 1);
    bool selectionSet_ = false;
    bool tabSelected_ = false;
    friend struct CopiedCells;
};

struct Worksheet::CopiedCells {
    struct Entry {
        int row = 0;  // offset from the top left of the copied area
        Cell cell;
        std::string text;  // the formula or error text
    };
    const Workbook* book = nullptr;
    Area source;
    std::vector<Entry> entries;
    std::vector<Area> merges;                               // offsets from the top left
    std::vector<std::pair<int, Attributes>> rowAttributes;  // whole rows only
};

}  // namespace office
