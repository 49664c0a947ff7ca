/*
 * Turns text typed at the end of a Word document body into a table and formats it, by editing the
 * pugixml tree in place. appendText adds the lines as paragraphs, convertToTable replaces the
 * paragraphs with a w:tbl, and the node it returns is what setColumnWidth and setBorderLineStyle
 * work on. Nothing is kept between calls except the tree itself. Child order matters throughout,
 * because WordprocessingML fixes the sequence of elements, so new ones are inserted at their
 * schema position instead of simply appended.
 */
#include "platform/office/word_table_text.h"

#include "platform/office/office_error.h"
#include "platform/office/word_story.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace office::word {
namespace {

// The children of a table's properties, of its borders and of a cell's
// properties in the order the schema gives them.
const char* const kTablePropertyOrder[] = {
    "w:tblStyle",  "w:tblpPr",     "w:tblOverlap",     "w:bidiVisual", "w:tblStyleRowBandSize", "w:tblStyleColBandSize",
    "w:tblW",      "w:jc",         "w:tblCellSpacing", "w:tblInd",     "w:tblBorders",          "w:shd",
    "w:tblLayout", "w:tblCellMar", "w:tblLook",
};
// Doubles as the lookup for setBorderLineStyle, where border index i is entry i - 1, so the order
// serves both the schema and the numbering.
const char* const kBorderOrder[] = {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"};

// Word's line styles 0 to 7 as border values.
const char* const kLineStyles[] = {"nil",    "single",  "dotted",     "dashSmallGap",
                                   "dashed", "dotDash", "dotDotDash", "double"};

// The width of the text between the page margins when the section does not say.
constexpr int kDefaultTextWidth = 9355;

bool is(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// The child named `name`, added at its place in `order` when missing.
template <size_t N>
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name, const char* const (&order)[N])
{
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    // A name that is not in the order ranks after all listed ones, so a new element lands before
    // unlisted children. Adding w:tblLayout (rank 12) beside w:tblW (6) and w:tblLook (14) puts it
    // before w:tblLook.
    const auto rank = [&](const char* n) {
        return std::distance(std::begin(order), std::find_if(std::begin(order), std::end(order),
                                                             [&](const char* o) { return std::strcmp(o, n) == 0; }));
    };
    const auto own = rank(name);
    for (pugi::xml_node child : parent.children())
        if (rank(child.name()) > own)
            return parent.insert_child_before(name, child);
    return parent.append_child(name);
}

void setAttribute(pugi::xml_node node, const char* name, const char* value)
{
    pugi::xml_attribute a = node.attribute(name);
    (a ? a : node.append_attribute(name)).set_value(value);
}

// The type "dxa" makes w:w count twentieths of a point: 1440 is one inch.
void setWidth(pugi::xml_node widthElement, int twips)
{
    setAttribute(widthElement, "w:w", std::to_string(twips).c_str());
    setAttribute(widthElement, "w:type", "dxa");
}

pugi::xml_node lastParagraph(pugi::xml_node body)
{
    pugi::xml_node last;
    for (pugi::xml_node p : body.children("w:p"))
        last = p;
    // w:sectPr has to stay the last child of the body, so a paragraph created here goes in front
    // of it.
    if (!last)
        last =
            body.child("w:sectPr") ? body.insert_child_before("w:p", body.child("w:sectPr")) : body.append_child("w:p");
    return last;
}

int textWidth(pugi::xml_node body)
{
    const pugi::xml_node section = body.child("w:sectPr");
    const int page = section.child("w:pgSz").attribute("w:w").as_int();
    const pugi::xml_node margins = section.child("w:pgMar");
    // Missing elements and attributes read as 0. A page of 12240 with margins of 1440 on both
    // sides gives 9360; without a section the result is 0 and the default applies.
    const int width = page - margins.attribute("w:left").as_int() - margins.attribute("w:right").as_int();
    return width > 0 ? width : kDefaultTextWidth;
}

pugi::xml_node firstRunProperties(pugi::xml_node paragraph)
{
    for (pugi::xml_node run : paragraph.children("w:r"))
        if (pugi::xml_node rPr = run.child("w:rPr"))
            return rPr;
    return pugi::xml_node();
}

// Relies on StoryText adding no paragraph mark for the node it is given itself; convertToTable
// counts on the same when it splits rows.
bool isEmptyParagraph(pugi::xml_node paragraph)
{
    return StoryText(paragraph).text().isEmpty();
}

}  // namespace

void appendText(pugi::xml_node body, const QString& text, int halfPoints)
{
    pugi::xml_node paragraph = lastParagraph(body);
    // A scratch document that owns the run properties while they serve as a model; each run gets
    // its own copy.
    pugi::xml_document properties;
    pugi::xml_node rPr = properties.append_child("w:rPr");
    // w:sz counts half-points, so 24 is 12 pt; w:szCs is the same size for complex scripts.
    if (halfPoints > 0) {
        setAttribute(rPr.append_child("w:sz"), "w:val", std::to_string(halfPoints).c_str());
        setAttribute(rPr.append_child("w:szCs"), "w:val", std::to_string(halfPoints).c_str());
    }
    const QStringList lines = valueLines(text);
    pugi::xml_node run = paragraph.append_child("w:r");
    run.append_copy(rPr);
    // w:rPr must be the first child of a run, so the text goes in after it.
    insertLine(run, run.child("w:rPr"), lines.front());
    // Inserting before the next sibling keeps new paragraphs ahead of w:sectPr, and moving on to
    // the paragraph just made keeps the lines in order and makes it the next model.
    for (qsizetype i = 1; i < lines.size(); ++i)
        paragraph = insertParagraphBefore(paragraph.next_sibling(), body, paragraph, rPr, lines[i]);
}

// Both errors are thrown before the tree is changed, so a refused body stays as it was.
pugi::xml_node convertToTable(pugi::xml_node body)
{
    std::vector<pugi::xml_node> paragraphs;
    for (pugi::xml_node child : body.children()) {
        if (is(child, "w:p"))
            paragraphs.push_back(child);
        else if (!is(child, "w:sectPr") && child.type() == pugi::node_element)
            throw OfficeError(QStringLiteral("В тексте документа есть не только абзацы: таблица из него не строится"));
    }
    // The paragraph after the last line break is no row.
    while (!paragraphs.empty() && isEmptyParagraph(paragraphs.back()))
        paragraphs.pop_back();
    if (paragraphs.empty())
        throw OfficeError(QStringLiteral("В документе нет текста для таблицы"));

    std::vector<QStringList> rows;
    size_t columns = 1;
    for (pugi::xml_node p : paragraphs) {
        // "a\tb" gives two cells and "c" one; the widest row sets the column count, here 2.
        rows.push_back(StoryText(p).text().split(u'\t'));
        columns = std::max(columns, size_t(rows.back().size()));
    }

    // The source paragraphs stay in the body until the rows are built, since they supply the
    // paragraph and run properties of the cells.
    pugi::xml_node table = body.insert_child_before("w:tbl", paragraphs.front());
    pugi::xml_node tblPr = table.append_child("w:tblPr");
    setAttribute(childInOrder(tblPr, "w:tblW", kTablePropertyOrder), "w:w", "0");
    setAttribute(tblPr.child("w:tblW"), "w:type", "auto");
    // Whole twips only: 9355 over 2 columns gives 4677 each. columns starts at 1, so the division
    // is always defined.
    const int width = textWidth(body) / int(columns);
    pugi::xml_node grid = table.append_child("w:tblGrid");
    for (size_t c = 0; c < columns; ++c)
        setAttribute(grid.append_child("w:gridCol"), "w:w", std::to_string(width).c_str());
    for (size_t r = 0; r < rows.size(); ++r) {
        pugi::xml_node tr = table.append_child("w:tr");
        const pugi::xml_node rPr = firstRunProperties(paragraphs[r]);
        for (size_t c = 0; c < columns; ++c) {
            pugi::xml_node tc = tr.append_child("w:tc");
            setWidth(tc.append_child("w:tcPr").append_child("w:tcW"), width);
            // The null first argument adds the paragraph at the end of the cell, after w:tcPr.
            // Short rows get an empty paragraph too, because a cell must contain at least one.
            insertParagraphBefore(pugi::xml_node(), tc, paragraphs[r], rPr,
                                  c < size_t(rows[r].size()) ? rows[r][qsizetype(c)] : QString());
        }
    }
    // What follows the last row stays a paragraph of its own (an empty one
    // when the text ended with its row).
    pugi::xml_node after = paragraphs.back().next_sibling();
    for (pugi::xml_node p : paragraphs)
        body.remove_child(p);
    if (!after)
        body.append_child("w:p");
    else if (!is(after, "w:p"))
        body.insert_child_before("w:p", after);
    return table;
}

void setColumnWidth(pugi::xml_node table, int column, int twips)
{
    pugi::xml_node gridCol = table.child("w:tblGrid").child("w:gridCol");
    for (int c = 1; c < column && gridCol; ++c)
        gridCol = gridCol.next_sibling("w:gridCol");
    if (column < 1 || !gridCol)
        throw OfficeError(QStringLiteral("В таблице документа нет столбца %1").arg(column));
    setAttribute(gridCol, "w:w", std::to_string(twips).c_str());
    // With fixed layout Word keeps the given widths instead of fitting columns to their content.
    setAttribute(childInOrder(table.child("w:tblPr"), "w:tblLayout", kTablePropertyOrder), "w:type", "fixed");
    for (pugi::xml_node tr : table.children("w:tr")) {
        // w:gridBefore is the number of grid columns the row skips before its first cell.
        int position = 1 + tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int();
        for (pugi::xml_node tc : tr.children("w:tc")) {
            // A missing span counts as 1. In a row with spans 2 and 1 the cells start at columns 1
            // and 3, so column 2 matches no cell. A cell spanning several columns keeps its own
            // width.
            const int span = std::max(1, tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1));
            if (position == column && span == 1) {
                // w:tcPr must come first in the cell, hence the prepend.
                pugi::xml_node tcPr = tc.child("w:tcPr") ? tc.child("w:tcPr") : tc.prepend_child("w:tcPr");
                setWidth(tcPr.child("w:tcW") ? tcPr.child("w:tcW") : tcPr.prepend_child("w:tcW"), twips);
            }
            position += span;
        }
    }
}

void setBorderLineStyle(pugi::xml_node table, int index, int lineStyle)
{
    if (index < 1 || index > int(std::size(kBorderOrder)))
        throw OfficeError(QStringLiteral("У таблицы нет границы %1").arg(index));
    if (lineStyle < 0 || lineStyle >= int(std::size(kLineStyles)))
        throw OfficeError(QStringLiteral("Неизвестный тип линии границы: %1").arg(lineStyle));
    // w:tblPr has to precede the grid and the rows. Index 5 with style 1 then sets w:insideH to
    // "single".
    pugi::xml_node tblPr = table.child("w:tblPr") ? table.child("w:tblPr") : table.prepend_child("w:tblPr");
    pugi::xml_node border =
        childInOrder(childInOrder(tblPr, "w:tblBorders", kTablePropertyOrder), kBorderOrder[index - 1], kBorderOrder);
    setAttribute(border, "w:val", kLineStyles[lineStyle]);
    // Border sizes count eighths of a point, so 4 is half a point. Earlier size, spacing and color
    // of this border are overwritten.
    setAttribute(border, "w:sz", "4");
    setAttribute(border, "w:space", "0");
    setAttribute(border, "w:color", "auto");
}

}  // namespace office::word
