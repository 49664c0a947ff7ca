// A worksheet read from its part: the cells, columns and merged areas it holds.

#include "platform/office/worksheet.h"

#include "platform/office/worksheet_p.h"

#include "platform/office/formula_refs.h"
#include "platform/office/office_error.h"
#include "platform/office/workbook.h"
#include "platform/office/xml.h"

namespace office {
using namespace sheet;

// Splits a sheet's XML into editable state and a leftover frame. The parsed document stays in
// dom_, while rows go to rows_, column settings to columns_ and merged areas to merges_, and their
// elements are then removed from the tree. Everything else in dom_ survives untouched until
// framePart copies it and puts the current columns and merges back. Each helper therefore has to
// read its element before that element is removed.
void Worksheet::load(const QByteArray& part, const QString& where)
{
    xml::parse(dom_, part, where);
    pugi::xml_node root = dom_.child("worksheet");
    if (!root)
        throw OfficeError(QStringLiteral("Файл повреждён: %1").arg(where));
    pugi::xml_node sheetData = root.child("sheetData");
    // framePart marks the place of the rows inside this element, so it must exist even for a sheet
    // that came without one.
    if (!sheetData)
        sheetData =
            insertAfterLastOf(root, "sheetData", {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"});
    loadCells(sheetData);
    while (sheetData.first_child())
        sheetData.remove_child(sheetData.first_child());
    loadColumns(root.child("cols"));
    root.remove_child("cols");
    loadMerges(root.child("mergeCells"));
    root.remove_child("mergeCells");
}

void Worksheet::loadCells(pugi::xml_node sheetData)
{
    struct SharedFormula {
        QString text;
        int row, column;
    };
    // Keyed by the "si" group number. The cell carrying the formula text registers it here, and
    // later cells of the group have an empty <f>.
    std::map<int, SharedFormula> shared;
    int rowNumber = 0;
    for (pugi::xml_node rowNode : sheetData.children("row")) {
        // A row without "r" follows the previous one: after row 5 it is row 6.
        rowNumber = rowNode.attribute("r").as_int(rowNumber + 1);
        if (rowNumber < 1 || rowNumber > kMaxRows)
            continue;
        // Row n lives at index n - 1, so rows skipped in the file become empty entries.
        if (size_t(rowNumber) > rows_.size())
            rows_.resize(size_t(rowNumber));
        // Both are left out because writeRow numbers rows from their index and spans would go
        // stale when cells change.
        rows_[size_t(rowNumber) - 1].attributes = attributesExcept(rowNode, {"r", "spans"});
        int column = 0;
        for (pugi::xml_node c : rowNode.children("c")) {
            const auto ref = parseCellRef(QString::fromUtf8(c.attribute("r").value()));
            // The row part of the reference is ignored; a cell without a reference takes the next
            // column, starting from 1.
            column = ref ? ref->column : column + 1;
            if (column > kMaxColumns)
                continue;
            Cell& cell = cellAt(rowNumber, column);
            cell.style = c.attribute("s").as_uint();
            const std::string_view type = c.attribute("t").value();
            const pugi::xml_node v = c.child("v");
            // Tested before the type, so a formula's cached value is not kept.
            if (const pugi::xml_node f = c.child("f")) {
                QString text = QString::fromUtf8(f.text().get());
                const pugi::xml_attribute si = f.attribute("si");
                if (std::string_view(f.attribute("t").value()) == "shared" && si) {
                    if (text.isEmpty()) {
                        const auto it = shared.find(si.as_int());
                        if (it == shared.end())
                            continue;
                        // With the text registered at B2, a cell at C5 gets it shifted by 3 rows
                        // and 1 column.
                        text =
                            formula::shifted(it->second.text, rowNumber - it->second.row, column - it->second.column);
                    } else {
                        shared[si.as_int()] = {text, rowNumber, column};
                    }
                }
                cell.kind = Kind::Formula;
                cell.index = addText(text.toStdString());
            } else if (type == "s") {
                cell.kind = Kind::String;
                cell.index = v.text().as_uint();
            } else if (type == "inlineStr" || type == "str" || type == "d") {
                std::string text;
                // Rich text is split into runs; their texts are joined and the run formatting is
                // dropped. The result joins the workbook's strings, so writeRow emits it as a
                // shared string.
                if (type == "inlineStr")
                    for (const pugi::xpath_node& t : c.child("is").select_nodes(".//t"))
                        text += t.node().text().get();
                else
                    text = v.text().get();
                cell.kind = Kind::String;
                cell.index = book_.strings().add(text);
            } else if (type == "b") {
                cell.kind = Kind::Boolean;
                cell.number = v.text().as_int() ? 1 : 0;
            } else if (type == "e") {
                cell.kind = Kind::Error;
                cell.index = addText(v.text().get());
            } else if (v) {
                cell.kind = Kind::Number;
                cell.number = v.text().as_double();
            }
        }
    }
}

void Worksheet::loadColumns(pugi::xml_node cols)
{
    for (pugi::xml_node col : cols.children("col")) {
        // A range is expanded to one entry per column, so min=2 max=4 fills 2, 3 and 4;
        // writeColumns joins equal neighbours again. A missing max means a single column.
        const int first = std::max(1, col.attribute("min").as_int(1));
        const int last = std::min(kMaxColumns, col.attribute("max").as_int(first));
        Column column;
        column.width = col.attribute("width").as_double();
        column.attributes = attributesExcept(col, {"min", "max", "width"});
        for (int c = first; c <= last; ++c)
            columns_[c] = column;
    }
}

void Worksheet::loadMerges(pugi::xml_node mergeCells)
{
    for (pugi::xml_node m : mergeCells.children("mergeCell"))
        if (const auto area = parseArea(QString::fromUtf8(m.attribute("ref").value())))
            merges_.push_back(*area);
}

}  // namespace office
