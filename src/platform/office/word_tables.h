#pragma once

#include <QString>
#include <pugixml.hpp>

// Cells of Word tables, addressed as Word's automation addresses them.
namespace office::word {

int rowCount(pugi::xml_node table);
// The columns of the table's grid.
int columnCount(pugi::xml_node table);
// Rows(row).Cells(cell): the cell-th cell of the row (both from 1).
pugi::xml_node cellInRow(pugi::xml_node table, int row, int cell);
// Columns(column).Cells(row): the cell of the row that starts at that grid
// column (a cell spanning columns starts at its first).
pugi::xml_node cellInColumn(pugi::xml_node table, int column, int row);

// Replaces what the cell holds by `text` in the format of the cell's first
// paragraph and first character; a line break in the text starts a new
// paragraph.
void setCellText(pugi::xml_node cell, const QString& text);
// The cell's paragraphs separated by "\r" (Word ends a cell's text with
// "\r\a"; those marks are left out).
QString cellText(pugi::xml_node cell);

}  // namespace office::word
