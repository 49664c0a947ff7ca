// Column widths and row heights of a worksheet, set or estimated from the texts.

#include "platform/office/worksheet.h"

#include "platform/office/worksheet_p.h"

#include "platform/office/workbook.h"

#include <cmath>
#include <unordered_map>

namespace office {
using namespace sheet;

namespace {

// Sizes the columns and rows of a worksheet, either to a given width or to what the displayed
// texts need. The fitting passes clip to the used area or walk the stored rows, measure through
// the workbook's text metrics, and write results back as column widths and row attributes. Row
// fitting goes through neededHeight and linesOf, which read the current column widths, so columns
// have to be sized before rows. Each fitting pass builds its own Sizing, whose cached line counts
// hold only while styles, texts and widths stay unchanged.
constexpr double kDefaultColumnWidth = 8.43;  // characters, Excel's default
constexpr double kDefaultRowHeight = 15;      // points, Excel's default for Calibri 11
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeight = 409;

}  // namespace

// What sizing asks again and again, read or measured once: per format its
// wrapping and font; per shared text, format and column the lines the text
// takes (a report repeats its texts over many rows).
struct Worksheet::Sizing {
    struct Format {
        bool wraps = false;
        StyleSheet::FontMetrics font;
    };
    explicit Sizing(const StyleSheet& styles) : styles(styles) {}
    const Format& operator[](uint32_t xf)
    {
        // One lookup serves both cases: try_emplace leaves an existing entry alone, and the styles
        // are asked only when the entry is new. References handed out stay valid as the map grows,
        // because unordered_map does not move its elements.
        auto [it, added] = formats.try_emplace(xf);
        if (added)
            it->second = {styles.wraps(xf), styles.fontMetrics(xf)};
        return it->second;
    }
    // The key of a shared text in a format and column: formats are fewer
    // than 2^18 and columns than 2^14 + 1.
    static uint64_t textKey(uint32_t text, uint32_t xf, int column)
    {
        // The column takes the low 14 bits, so 1..16384 is stored as 0..16383. Text 2, format 3,
        // column 5 gives 2 in the upper half and 3 * 16384 + 4 = 49156 in the lower. The width is
        // not part of the key.
        return uint64_t(text) << 32 | uint64_t(xf) << 14 | uint64_t(column - 1);
    }
    const StyleSheet& styles;
    std::unordered_map<uint32_t, Format> formats;
    std::unordered_map<uint64_t, int> textLines;
};

double Worksheet::defaultColumnWidth() const
{
    // pugixml returns null nodes and attributes for what is absent, so the chain needs no checks
    // of its own.
    const pugi::xml_node format = dom_.child("worksheet").child("sheetFormatPr");
    if (const pugi::xml_attribute w = format.attribute("defaultColWidth"))
        return w.as_double(kDefaultColumnWidth);
    return kDefaultColumnWidth;
}

void Worksheet::setColumnWidth(int left, int right, double width)
{
    // Widths outside 0..255 are clamped, not rejected; an empty range (left > right) changes
    // nothing.
    width = std::clamp(width, 0.0, kMaxColumnWidth);
    for (int c = left; c <= right; ++c) {
        Column& column = columns_[c];
        column.width = width;
        setAttribute(column.attributes, "customWidth", "1");
    }
}

double Worksheet::columnWidth(int column) const
{
    const auto it = columns_.find(column);
    return it != columns_.end() && it->second.width > 0 ? it->second.width : defaultColumnWidth();
}

double Worksheet::rowHeight(int row) const
{
    const Row* r = findRow(row);
    if (!r)
        return 0;
    const std::string_view ht = attribute(r->attributes, "ht");
    double height = 0;
    // A missing or unreadable "ht" leaves the height at 0, which callers take as "no height
    // stored". from_chars also ignores the locale, so the point is always the decimal separator.
    std::from_chars(ht.data(), ht.data() + ht.size(), height);
    return height;
}

double Worksheet::defaultRowHeight() const
{
    const pugi::xml_node format = dom_.child("worksheet").child("sheetFormatPr");
    return format.attribute("defaultRowHeight").as_double(kDefaultRowHeight);
}

void Worksheet::autoFitColumns(const Area& area)
{
    const auto used = usedArea();
    if (!used || !used->intersects(area))
        return;
    // From here on the bounds are the overlap with the used area, so a request for whole columns
    // costs no more than the filled cells.
    const int left = std::max(area.left, used->left), right = std::min(area.right, used->right);
    const int top = std::max(area.top, used->top), bottom = std::min(area.bottom, used->bottom);
    SheetTextMetrics& metrics = book_.textMetrics();
    Sizing sizing(book_.styles());
    std::vector<double> widths(size_t(right - left + 1), 0.0);
    for (int r = top; r <= bottom; ++r)
        for (const Cell& cell : rows_[size_t(r) - 1].cells) {
            // A merged text has the room of several columns, so counting it would widen a single
            // one needlessly.
            if (cell.column < left || cell.column > right || inMerge(r, cell.column))
                continue;
            const QString text = displayText(r, cell.column);
            if (text.isEmpty())
                continue;
            double& w = widths[size_t(cell.column - left)];
            w = std::max(w, metrics.textWidth(text, sizing[cell.style].font));
        }
    for (int c = left; c <= right; ++c) {
        const double w = widths[size_t(c - left)];
        if (w <= 0)
            continue;  // Excel leaves a column without texts as it is
        Column& column = columns_[c];
        // Rounds up to hundredths, so the text never loses room: 12.341 becomes 12.35. The cap is
        // applied last.
        column.width = std::min(kMaxColumnWidth, std::ceil(metrics.widthFor(w) * 100) / 100);
        setAttribute(column.attributes, "customWidth", "1");
        setAttribute(column.attributes, "bestFit", "1");
    }
}

double Worksheet::neededHeight(int row, const Area& area, bool wrappedOnly, Sizing& sizing)
{
    double height = 0;
    for (const Cell& cell : rows_[size_t(row) - 1].cells) {
        if (cell.column < area.left || cell.column > area.right)
            continue;
        if (wrappedOnly && (cell.kind != Kind::String || !sizing[cell.style].wraps))
            continue;
        if (inMerge(row, cell.column))
            continue;
        const int lines = linesOf(row, cell, sizing);
        // With wrappedOnly a text of one line asks for nothing, so such a row keeps its height;
        // otherwise one line already counts and only empty cells (0 lines) are passed over.
        if (lines > (wrappedOnly ? 1 : 0))
            height = std::max(height, book_.textMetrics().rowHeight(lines, sizing[cell.style].font));
    }
    return std::min(height, kMaxRowHeight);
}

// A wrapped text takes as many lines as its column's width makes of it; any
// other shows its own lines only. 0 for an empty cell.
int Worksheet::linesOf(int row, const Cell& cell, Sizing& sizing)
{
    const Sizing::Format& format = sizing[cell.style];
    const auto measure = [&] {
        const QString text = displayText(row, cell.column);
        if (text.isEmpty())
            return 0;
        // Without wrapping the column width is irrelevant: "a\nb" is 2 lines however narrow the
        // column.
        if (!format.wraps)
            return int(text.count(u'\n')) + 1;
        SheetTextMetrics& metrics = book_.textMetrics();
        return metrics.wrappedLines(text, format.font, metrics.textRoom(columnWidth(cell.column)));
    };
    // The cache key is built from cell.index as a shared text, so cells of other kinds are
    // measured every time.
    if (cell.kind != Kind::String)
        return measure();
    auto [it, added] = sizing.textLines.try_emplace(Sizing::textKey(cell.index, cell.style, cell.column));
    if (added)
        it->second = measure();
    return it->second;
}

void Worksheet::autoFitRows(const Area& area)
{
    const auto used = usedArea();
    if (!used || !used->intersects(area))
        return;
    const int top = std::max(area.top, used->top), bottom = std::min(area.bottom, used->bottom);
    Sizing sizing(book_.styles());
    const double standard = defaultRowHeight();
    for (int r = top; r <= bottom; ++r) {
        const double height = neededHeight(r, area, false, sizing);
        Row& row = rows_[size_t(r) - 1];
        // The row stops being marked as set by hand, so fitWrappedRows will consider it again.
        removeAttribute(row.attributes, "customHeight");
        // Heights up to the sheet's default are not stored; dropping "ht" also lets a formerly
        // tall row shrink back.
        if (height > standard)
            setAttribute(row.attributes, "ht", numberString(height));
        else
            removeAttribute(row.attributes, "ht");
    }
}

void Worksheet::fitWrappedRows()
{
    Sizing sizing(book_.styles());
    const double standard = defaultRowHeight();
    for (int r = 1; r <= int(rows_.size()); ++r) {
        Row& row = rows_[size_t(r) - 1];
        // Rows marked with a custom height keep it, unlike in autoFitRows.
        if (row.cells.empty() || attribute(row.attributes, "customHeight") == "1")
            continue;
        const double height = neededHeight(r, Area::wholeSheet(), true, sizing);
        const double current = rowHeight(r);
        // Rows only grow here: with 30 stored, a need of 45 is written and a need of 20 is
        // ignored. Without a stored height the default is the one to exceed.
        if (height > (current > 0 ? current : standard))
            setAttribute(row.attributes, "ht", numberString(height));
    }
}

}  // namespace office
