/*
 * Finds cells of a w:tbl by 1-based numbers and reads or replaces their text. Lookups go from
 * rowAt to the row's direct w:tc children, counted either one by one or by grid position, and a
 * cell that does not exist ends in an OfficeError from noCell. The returned nodes are handles into
 * the caller's document, so setCellText changes it directly.
 */
#include "platform/office/word_tables.h"

#include "platform/office/office_error.h"
#include "platform/office/word_story.h"

#include <vector>

namespace office::word {
namespace {

std::vector<pugi::xml_node> childrenNamed(pugi::xml_node parent, const char* name)
{
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node n : parent.children(name))
        nodes.push_back(n);
    return nodes;
}

OfficeError noCell(int row, int column)
{
    return OfficeError(QStringLiteral("В таблице документа нет ячейки (строка %1, ячейка %2)").arg(row).arg(column));
}

// Returns a null node for a row out of range; it has no children, so the callers end up at noCell
// by themselves.
pugi::xml_node rowAt(pugi::xml_node table, int row)
{
    const auto rows = childrenNamed(table, "w:tr");
    if (row < 1 || size_t(row) > rows.size())
        return pugi::xml_node();
    return rows[size_t(row) - 1];
}

}  // namespace

int rowCount(pugi::xml_node table)
{
    return int(childrenNamed(table, "w:tr").size());
}

int columnCount(pugi::xml_node table)
{
    return int(childrenNamed(table.child("w:tblGrid"), "w:gridCol").size());
}

pugi::xml_node cellInRow(pugi::xml_node table, int row, int cell)
{
    const auto cells = childrenNamed(rowAt(table, row), "w:tc");
    if (cell < 1 || size_t(cell) > cells.size())
        throw noCell(row, cell);
    return cells[size_t(cell) - 1];
}

pugi::xml_node cellInColumn(pugi::xml_node table, int column, int row)
{
    const pugi::xml_node tr = rowAt(table, row);
    // With w:gridBefore 1 and a first cell spanning 2, cells start at columns 2 and 4; asking for
    // column 3 throws.
    int position = 1 + tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int();
    for (pugi::xml_node tc : tr.children("w:tc")) {
        if (position == column)
            return tc;
        position += std::max(1, tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1));
    }
    throw noCell(row, column);
}

void setCellText(pugi::xml_node cell, const QString& text)
{
    // The cell keeps the format of its first paragraph and first character.
    pugi::xml_document model;
    // Copied into a separate document because the originals are removed below while the copy still
    // serves as the model.
    pugi::xml_node paragraph = model.append_copy(cell.child("w:p"));
    pugi::xml_node runProperties;
    for (pugi::xml_node r : paragraph.children("w:r"))
        if ((runProperties = r.child("w:rPr")))
            break;
    // Without formatted runs, the properties of the paragraph mark are used.
    if (!runProperties)
        runProperties = paragraph.child("w:pPr").child("w:rPr");
    for (pugi::xml_node child = cell.first_child(); child;) {
        // Fetched first, since a removed node no longer leads to its sibling.
        const pugi::xml_node next = child.next_sibling();
        if (std::string_view(child.name()) != "w:tcPr")
            cell.remove_child(child);
        child = next;
    }
    for (const QString& line : valueLines(text))
        insertParagraphBefore(pugi::xml_node(), cell, paragraph, runProperties, line);
}

QString cellText(pugi::xml_node cell)
{
    QString text = StoryText(cell).text();
    text.chop(1);  // the last paragraph's mark
    return text;
}

}  // namespace office::word
