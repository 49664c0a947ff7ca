#pragma once

#include <QString>
#include <pugixml.hpp>

// A table typed as text: lines typed at the end of a document's main text,
// then the whole text turned into a table (Word's ConvertToTable), its
// columns sized and its borders drawn.
namespace office::word {

// Appends `text` at the end of the main text (`body` is w:body) in the
// last paragraph, in runs of `halfPoints` size (0: the paragraph's own): a
// line break ("\r\n", "\r" or "\n") starts a new paragraph like the last
// one, a tab stays a tab.
void appendText(pugi::xml_node body, const QString& text, int halfPoints);

// Turns every paragraph of the main text into a row of a table that takes
// their place, the paragraph's tabs separating its cells; rows with fewer
// cells are filled up with empty ones. A paragraph ends the body after the
// table, as Word keeps one. Returns the table; an OfficeError when the body
// holds anything but paragraphs.
pugi::xml_node convertToTable(pugi::xml_node body);

// Columns(column).Width: the grid column and every cell that starts at it
// take the width, in twentieths of a point; the table keeps fixed widths.
void setColumnWidth(pugi::xml_node table, int column, int twips);

// Borders(index).LineStyle for the borders 1 to 6 of the table (top, left,
// bottom, right, inside horizontal, inside vertical) in Word's line styles:
// 0 none, 1 single, 2 dotted, 3 small dashes, 4 large dashes, 5 dash dot,
// 6 dash dot dot, 7 double. Another index or style is an OfficeError.
void setBorderLineStyle(pugi::xml_node table, int index, int lineStyle);

}  // namespace office::word
