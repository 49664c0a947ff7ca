// Column widths and row heights of a worksheet, set or estimated from the texts.

#include "platform/office/worksheet.h"

#include "platform/office/worksheet_p.h"

#include "platform/office/workbook.h"

#include <cmath>

namespace office {
using namespace sheet;

namespace {

// Keeps column widths in characters and row heights in points, and estimates both from character
// counts instead of measuring glyphs. Both fitting methods clip the requested area to the used
// one, skip merged cells and scale each text by its font through extentOf. Row fitting reads the
// current column widths to count wrapped lines, so columns should be fitted first when both are
// wanted. Results land in columns_ and in the row attributes, from which the sheet is written.
constexpr double kDefaultColumnWidth = 8.43;  // characters, Excel's default
constexpr double kMaxColumnWidth = 255;
constexpr double kLineHeight = 15;  // points per line of an 11-point font
constexpr double kDefaultFontSize = 11;
constexpr double kBoldWidthFactor = 1.1;
constexpr double kCellPadding = 0.75;  // characters of margin around a text

// The width of a text in characters of the default font, and its lines.
struct TextExtent {
    double widest = 0;
    int lines = 0;
};

TextExtent extentOf(const QString& text, const StyleSheet::FontMetrics& font)
{
    TextExtent e;
    // Ten characters in bold 11-point give 10 * 1.1 = 11; at 22 points the factor doubles.
    const double factor = font.size / kDefaultFontSize * (font.bold ? kBoldWidthFactor : 1.0);
    for (QStringView line : QStringView(text).split(u'\n')) {
        e.widest = std::max(e.widest, double(line.size()) * factor);
        ++e.lines;
    }
    return e;
}

}  // namespace

double Worksheet::defaultColumnWidth() const
{
    // Read from the frame left in dom_, since loading does not remove this element.
    const pugi::xml_node format = dom_.child("worksheet").child("sheetFormatPr");
    if (const pugi::xml_attribute w = format.attribute("defaultColWidth"))
        return w.as_double(kDefaultColumnWidth);
    return kDefaultColumnWidth;
}

void Worksheet::setColumnWidth(int left, int right, double width)
{
    width = std::clamp(width, 0.0, kMaxColumnWidth);
    for (int c = left; c <= right; ++c) {
        Column& column = columns_[c];
        column.width = width;
        // Marks the width as set by hand; the column's other attributes stay as they were.
        setAttribute(column.attributes, "customWidth", "1");
    }
}

double Worksheet::columnWidth(int column) const
{
    const auto it = columns_.find(column);
    // A stored width of 0 counts as not set, the same rule writeColumns follows.
    return it != columns_.end() && it->second.width > 0 ? it->second.width : defaultColumnWidth();
}

double Worksheet::rowHeight(int row) const
{
    const Row* r = findRow(row);
    if (!r)
        return 0;
    // The height is kept as attribute text; 0 is returned when the row has none or it does not
    // parse.
    const std::string_view ht = attribute(r->attributes, "ht");
    double height = 0;
    std::from_chars(ht.data(), ht.data() + ht.size(), height);
    return height;
}

void Worksheet::autoFitColumns(const Area& area)
{
    const auto used = usedArea();
    if (!used || !used->intersects(area))
        return;
    const int left = std::max(area.left, used->left), right = std::min(area.right, used->right);
    // The loop below indexes rows_ without a check and relies on this clipping.
    const int top = std::max(area.top, used->top), bottom = std::min(area.bottom, used->bottom);
    std::vector<double> widths(size_t(right - left + 1), 0.0);
    for (int r = top; r <= bottom; ++r)
        for (const Cell& cell : rows_[size_t(r) - 1].cells) {
            // A merged text may spread over several columns, so it says nothing about the width of
            // one.
            if (cell.column < left || cell.column > right || inMerge(r, cell.column))
                continue;
            const QString text = displayText(r, cell.column);
            if (text.isEmpty())
                continue;
            const TextExtent e = extentOf(text, book_.styles().fontMetrics(cell.style));
            double& w = widths[size_t(cell.column - left)];
            w = std::max(w, e.widest + kCellPadding);
        }
    for (int c = left; c <= right; ++c) {
        const double w = widths[size_t(c - left)];
        // Padding makes the entry positive for every non-empty text, so 0 means no text was found.
        // Skipping here also avoids creating an entry in columns_.
        if (w <= 0)
            continue;  // Excel leaves a column without texts as it is
        Column& column = columns_[c];
        // Ten characters at 14 points: 10 * 14 / 11 + 0.75 = 13.477, stored as 13.48.
        column.width = std::min(kMaxColumnWidth, std::round(w * 100) / 100);
        setAttribute(column.attributes, "customWidth", "1");
        setAttribute(column.attributes, "bestFit", "1");
    }
}

void Worksheet::autoFitRows(const Area& area)
{
    const auto used = usedArea();
    if (!used || !used->intersects(area))
        return;
    const int top = std::max(area.top, used->top), bottom = std::min(area.bottom, used->bottom);
    for (int r = top; r <= bottom; ++r) {
        Row& row = rows_[size_t(r) - 1];
        double height = 0;
        for (const Cell& cell : row.cells) {
            if (cell.column < area.left || cell.column > area.right || inMerge(r, cell.column))
                continue;
            const QString text = displayText(r, cell.column);
            if (text.isEmpty())
                continue;
            const StyleSheet::FontMetrics font = book_.styles().fontMetrics(cell.style);
            int lines = 0;
            if (book_.styles().wraps(cell.style)) {
                // A wrapped text takes as many lines as its column width makes of it.
                const double width = std::max(1.0, columnWidth(cell.column) - kCellPadding);
                // Each paragraph is wrapped on its own and an empty one still takes a line. With a
                // column 10.75 wide, 10 characters fit, so 25 characters of 11-point text need
                // ceil(2.5) = 3 lines, or 45 points.
                for (QStringView line : QStringView(text).split(u'\n'))
                    lines += std::max(1, int(std::ceil(extentOf(line.toString(), font).widest / width)));
            } else {
                lines = extentOf(text, font).lines;
            }
            height = std::max(height, lines * kLineHeight * font.size / kDefaultFontSize);
        }
        // The height is now automatic, so the mark of a manual one must go.
        removeAttribute(row.attributes, "customHeight");
        // One line of 18-point text gives 24.545, rounded to the quarter point 24.5. At 15 points
        // or less the attribute is dropped, which also clears an earlier height from a row without
        // texts in the area.
        if (height > kLineHeight)
            setAttribute(row.attributes, "ht", numberString(std::round(height * 4) / 4));
        else
            removeAttribute(row.attributes, "ht");
    }
}

}  // namespace office
