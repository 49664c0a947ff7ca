// A worksheet written as its part: the frame around the cells, then the rows piece by piece.

#include "platform/office/worksheet.h"

#include "platform/office/worksheet_p.h"

#include "platform/office/cell_ref.h"
#include "platform/office/xml.h"

namespace office {
using namespace sheet;

namespace {

// Turns the sheet back into XML without building the whole text in memory. framePart fills a copy
// of the leftover document with the current dimension, view, columns and merges, then cuts its
// text at a marker where the rows belong. partStream hands out the part before the marker, the
// rows in batches formatted directly as strings by writeRow, and finally the part after it. The
// sheet itself is not modified by this, but the stream reads it live, so it must outlive the
// stream and stay unchanged meanwhile.
constexpr int kRowsPerPiece = 512;
// Must match the comment node framePart adds, as serialized. The parser drops comments by default
// and "<" is escaped in text, so loaded content cannot contain it.
constexpr const char* kCellsMarker = "<!--cells-->";

// The elements that may come before <mergeCells> in a sheet, in file order.
const std::vector<const char*> kBeforeMerges{"sheetData",       "sheetCalcPr",     "sheetProtection",
                                             "protectedRanges", "scenarios",       "autoFilter",
                                             "sortState",       "dataConsolidate", "customSheetViews"};

}  // namespace

std::pair<std::string, std::string> Worksheet::framePart() const
{
    pugi::xml_document frame;
    // A deep copy, so the additions below do not pile up in dom_ from one save to the next.
    frame.reset(dom_);
    pugi::xml_node root = frame.child("worksheet");
    pugi::xml_node dimension = root.child("dimension");
    // The schema wants this element right after sheetPr, or first when there is none; writeView
    // then uses it as its anchor.
    if (!dimension)
        dimension = root.child("sheetPr") ? root.insert_child_after("dimension", root.child("sheetPr"))
                                          : root.prepend_child("dimension");
    const auto used = usedArea();
    dimension.remove_attribute("ref");
    dimension.append_attribute("ref").set_value(xml::utf8(used ? areaName(*used) : QStringLiteral("A1")).c_str());
    writeView(root);
    writeColumns(root);
    // As a child of sheetData the marker also forces separate opening and closing tags, which end
    // up in the prefix and the suffix.
    root.child("sheetData").append_child(pugi::node_comment).set_value("cells");
    writeMerges(root);
    const std::string text = xml::serialize(frame).toStdString();
    const size_t marker = text.find(kCellsMarker);
    return {text.substr(0, marker), text.substr(marker + std::strlen(kCellsMarker))};
}

void Worksheet::writeView(pugi::xml_node root) const
{
    pugi::xml_node views = root.child("sheetViews");
    if (!views)
        views = root.insert_child_after("sheetViews", root.child("dimension"));
    pugi::xml_node view = views.child("sheetView");
    if (!view) {
        view = views.append_child("sheetView");
        view.append_attribute("workbookViewId").set_value("0");
    }
    // The flag loaded from the file is dropped first, so tabSelected_ alone decides.
    view.remove_attribute("tabSelected");
    if (tabSelected_)
        view.prepend_attribute("tabSelected").set_value("1");
    // With panes, selections belong to individual panes, so those from the file are left alone.
    if (!selectionSet_ || view.child("pane"))
        return;
    while (view.child("selection"))
        view.remove_child("selection");
    // The schema places selection before these two elements, so it cannot simply be appended when
    // one is present.
    pugi::xml_node before = view.child("pivotSelection") ? view.child("pivotSelection") : view.child("extLst");
    pugi::xml_node selection = before ? view.insert_child_before("selection", before) : view.append_child("selection");
    const Area& s = selection_;
    // The top left cell becomes the active one: B2:D5 gives activeCell B2 and sqref B2:D5.
    selection.append_attribute("activeCell").set_value(xml::utf8(areaName(Area::cell(s.top, s.left))).c_str());
    selection.append_attribute("sqref").set_value(xml::utf8(areaName(s)).c_str());
}

void Worksheet::writeColumns(pugi::xml_node root) const
{
    pugi::xml_node cols;
    for (auto it = columns_.begin(); it != columns_.end();) {
        // Neighbouring columns with equal settings share one <col>.
        auto last = it;
        // The map is ordered by column. Equal columns 2, 3, 4 and 6 give min=2 max=4 and then a
        // separate entry for 6, because the numbers must be consecutive.
        while (std::next(last) != columns_.end() && std::next(last)->first == last->first + 1 &&
               std::next(last)->second == it->second)
            ++last;
        // Created on first need, since an empty <cols> is not valid.
        if (!cols)
            cols = root.insert_child_before("cols", root.child("sheetData"));
        pugi::xml_node col = cols.append_child("col");
        col.append_attribute("min").set_value(it->first);
        col.append_attribute("max").set_value(last->first);
        col.append_attribute("width").set_value(
            numberString(it->second.width > 0 ? it->second.width : defaultColumnWidth()).c_str());
        for (const auto& [name, value] : it->second.attributes)
            col.append_attribute(name.c_str()).set_value(value.c_str());
        it = std::next(last);
    }
}

void Worksheet::writeMerges(pugi::xml_node root) const
{
    // An empty <mergeCells> is not valid either, so the element is left out.
    if (merges_.empty())
        return;
    pugi::xml_node merges = insertAfterLastOf(root, "mergeCells", kBeforeMerges);
    merges.append_attribute("count").set_value(unsigned(merges_.size()));
    for (const Area& m : merges_)
        merges.append_child("mergeCell").append_attribute("ref").set_value(xml::utf8(areaName(m)).c_str());
}

void Worksheet::writeRow(std::string& out, int number, const Row& row) const
{
    out += "<row r=\"";
    appendInt(out, number);
    out += '"';
    for (const auto& [name, value] : row.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        // Values were unescaped by the parser and have to be escaped again.
        xml::appendEscaped(out, value);
        out += '"';
    }
    if (row.cells.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const Cell& cell : row.cells) {
        out += "<c r=\"";
        appendColumnName(out, cell.column);
        appendInt(out, number);
        out += '"';
        // Style 0 is the default a reader assumes when "s" is absent.
        if (cell.style) {
            out += " s=\"";
            appendInt(out, cell.style);
            out += '"';
        }
        // Each case ends in continue, which moves on to the next cell of the loop.
        switch (cell.kind) {
        case Kind::Blank: out += "/>"; continue;
        case Kind::Number:
            out += "><v>";
            appendNumber(out, cell.number);
            out += "</v></c>";
            continue;
        case Kind::String:
            out += " t=\"s\"><v>";
            // An index into the workbook's shared strings, whereas errors and formulas index the
            // sheet's own texts_.
            appendInt(out, cell.index);
            out += "</v></c>";
            continue;
        case Kind::Boolean: out += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>"; continue;
        case Kind::Error:
            out += " t=\"e\"><v>";
            xml::appendEscaped(out, texts_[cell.index]);
            out += "</v></c>";
            continue;
        case Kind::Formula:
            out += "><f>";
            xml::appendEscaped(out, texts_[cell.index]);
            // No <v> follows, so the result is left for the reading program to calculate.
            out += "</f></c>";
            continue;
        }
    }
    out += "</row>";
}

Package::PartStreamFactory Worksheet::partStream() const
{
    // Each call of the factory starts a fresh stream with its own position, so the part can be
    // produced more than once.
    return [this]() -> Package::PartStream {
        size_t next = 0;
        bool started = false;
        std::string suffix;
        // Returns true while more is to come. With 1000 rows the first call gives the prefix, the
        // second rows 1 to 512, and the third rows 513 to 1000 plus the suffix, returning false.
        return [this, next, started, suffix](std::string& out) mutable {
            if (!started) {
                auto [prefix, rest] = framePart();
                out += prefix;
                suffix = std::move(rest);
                started = true;
                return true;
            }
            const size_t end = std::min(rows_.size(), next + kRowsPerPiece);
            for (; next < end; ++next) {
                const Row& row = rows_[next];
                // Rows with nothing to say are skipped; the gap is harmless because every written
                // row carries its number.
                if (!row.cells.empty() || !row.attributes.empty())
                    writeRow(out, int(next) + 1, row);
            }
            if (next < rows_.size())
                return true;
            out += suffix;
            return false;
        };
    };
}

}  // namespace office
