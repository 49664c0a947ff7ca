#include "platform/office/worksheet.h"

#include "platform/office/formula_refs.h"
#include "platform/office/office_error.h"
#include "platform/office/workbook.h"
#include "platform/office/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace office {
namespace {

constexpr double kDefaultColumnWidth = 8.43;  // characters, Excel's default
constexpr double kMaxColumnWidth = 255;
constexpr double kLineHeight = 15;            // points per line of an 11-point font
constexpr double kDefaultFontSize = 11;
constexpr double kBoldWidthFactor = 1.1;
constexpr double kCellPadding = 0.75;         // characters of margin around a text
constexpr int kRowsPerPiece = 512;
constexpr const char* kCellsMarker = "<!--cells-->";

// The elements that may come before <mergeCells> in a sheet, in file order.
const std::vector<const char*> kBeforeMerges{"sheetData", "sheetCalcPr", "sheetProtection", "protectedRanges",
                                             "scenarios", "autoFilter", "sortState", "dataConsolidate",
                                             "customSheetViews"};

std::string_view attribute(const std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name)
{
    for (const auto& [key, value] : attrs)
        if (key == name)
            return value;
    return {};
}

void setAttribute(std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name,
                  std::string value)
{
    for (auto& [key, v] : attrs)
        if (key == name) {
            v = std::move(value);
            return;
        }
    attrs.emplace_back(std::string(name), std::move(value));
}

void removeAttribute(std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name)
{
    std::erase_if(attrs, [&](const auto& a) { return a.first == name; });
}

std::vector<std::pair<std::string, std::string>> attributesExcept(pugi::xml_node node,
                                                                  std::initializer_list<const char*> skipped)
{
    std::vector<std::pair<std::string, std::string>> attrs;
    for (pugi::xml_attribute a : node.attributes()) {
        const bool skip = std::any_of(skipped.begin(), skipped.end(),
                                      [&](const char* s) { return std::strcmp(s, a.name()) == 0; });
        if (!skip)
            attrs.emplace_back(a.name(), a.value());
    }
    return attrs;
}

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendInt(std::string& out, long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string numberString(double value)
{
    std::string s;
    appendNumber(s, value);
    return s;
}

// A number as Excel's General format shows it under Russian settings.
QString generalNumberText(double value)
{
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

pugi::xml_node insertAfterLastOf(pugi::xml_node root, const char* name, const std::vector<const char*>& before)
{
    pugi::xml_node anchor;
    for (pugi::xml_node child : root.children())
        for (const char* b : before)
            if (std::strcmp(child.name(), b) == 0)
                anchor = child;
    return anchor ? root.insert_child_after(name, anchor) : root.prepend_child(name);
}

// The width of a text in characters of the default font, and its lines.
struct TextExtent {
    double widest = 0;
    int lines = 0;
};

TextExtent extentOf(const QString& text, const StyleSheet::FontMetrics& font)
{
    TextExtent e;
    const double factor = font.size / kDefaultFontSize * (font.bold ? kBoldWidthFactor : 1.0);
    for (QStringView line : QStringView(text).split(u'\n')) {
        e.widest = std::max(e.widest, double(line.size()) * factor);
        ++e.lines;
    }
    return e;
}

}  // namespace

Worksheet::Worksheet(Workbook& book, QString name, QString partName)
    : book_(book), name_(std::move(name)), partName_(std::move(partName))
{
}

QByteArray Worksheet::emptyPart()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</worksheet>");
}

// ---- reading ---------------------------------------------------------------

void Worksheet::load(const QByteArray& part, const QString& where)
{
    xml::parse(dom_, part, where);
    pugi::xml_node root = dom_.child("worksheet");
    if (!root)
        throw OfficeError(QStringLiteral("Файл повреждён: %1").arg(where));
    pugi::xml_node sheetData = root.child("sheetData");
    if (!sheetData)
        sheetData = insertAfterLastOf(root, "sheetData", {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"});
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
    std::map<int, SharedFormula> shared;
    int rowNumber = 0;
    for (pugi::xml_node rowNode : sheetData.children("row")) {
        rowNumber = rowNode.attribute("r").as_int(rowNumber + 1);
        if (rowNumber < 1 || rowNumber > kMaxRows)
            continue;
        if (size_t(rowNumber) > rows_.size())
            rows_.resize(size_t(rowNumber));
        rows_[size_t(rowNumber) - 1].attributes = attributesExcept(rowNode, {"r", "spans"});
        int column = 0;
        for (pugi::xml_node c : rowNode.children("c")) {
            const auto ref = parseCellRef(QString::fromUtf8(c.attribute("r").value()));
            column = ref ? ref->column : column + 1;
            if (column > kMaxColumns)
                continue;
            Cell& cell = cellAt(rowNumber, column);
            cell.style = c.attribute("s").as_uint();
            const std::string_view type = c.attribute("t").value();
            const pugi::xml_node v = c.child("v");
            if (const pugi::xml_node f = c.child("f")) {
                QString text = QString::fromUtf8(f.text().get());
                const pugi::xml_attribute si = f.attribute("si");
                if (std::string_view(f.attribute("t").value()) == "shared" && si) {
                    if (text.isEmpty()) {
                        const auto it = shared.find(si.as_int());
                        if (it == shared.end())
                            continue;
                        text = formula::shifted(it->second.text, rowNumber - it->second.row,
                                                column - it->second.column);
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

// ---- cells -----------------------------------------------------------------

Worksheet::Row* Worksheet::findRow(int row)
{
    return row >= 1 && size_t(row) <= rows_.size() ? &rows_[size_t(row) - 1] : nullptr;
}

const Worksheet::Row* Worksheet::findRow(int row) const
{
    return const_cast<Worksheet*>(this)->findRow(row);
}

const Worksheet::Cell* Worksheet::findCell(int row, int column) const
{
    const Row* r = findRow(row);
    if (!r)
        return nullptr;
    const auto it = std::lower_bound(r->cells.begin(), r->cells.end(), column,
                                     [](const Cell& c, int col) { return c.column < col; });
    return it != r->cells.end() && it->column == column ? &*it : nullptr;
}

Worksheet::Cell& Worksheet::cellAt(int row, int column)
{
    if (size_t(row) > rows_.size())
        rows_.resize(size_t(row));
    Row& r = rows_[size_t(row) - 1];
    auto& cells = r.cells;
    auto it = cells.end();
    if (!cells.empty() && cells.back().column >= column) {
        it = std::lower_bound(cells.begin(), cells.end(), column,
                              [](const Cell& c, int col) { return c.column < col; });
        if (it->column == column)
            return *it;
    }
    // A new cell takes the format of its row, or else of its column, as in Excel.
    Cell cell;
    cell.column = uint16_t(column);
    if (const std::string_view s = attribute(r.attributes, "s"); !s.empty())
        std::from_chars(s.data(), s.data() + s.size(), cell.style);
    else if (!columns_.empty())
        if (const auto col = columns_.find(column); col != columns_.end())
            if (const std::string_view style = attribute(col->second.attributes, "style"); !style.empty())
                std::from_chars(style.data(), style.data() + style.size(), cell.style);
    return *cells.insert(it, cell);
}

uint32_t Worksheet::addText(const std::string& text)
{
    texts_.push_back(text);
    return uint32_t(texts_.size() - 1);
}

void Worksheet::setCell(int row, int column, Kind kind, double number, uint32_t index)
{
    cellOrThrow(row, column);
    Cell& cell = cellAt(row, column);
    cell.kind = kind;
    if (kind == Kind::Number || kind == Kind::Boolean)
        cell.number = number;
    else
        cell.index = index;
}

void Worksheet::setText(int row, int column, const QString& text)
{
    cellOrThrow(row, column);
    CellInput input = CellInput::interpret(text);
    // A cell in the Text format keeps what is typed as it is, as in Excel.
    if ((input.kind == CellInput::Kind::Number || input.kind == CellInput::Kind::Date) &&
        book_.styles().isText(cellAt(row, column).style)) {
        input.kind = CellInput::Kind::Text;
        input.text = text;
    }
    switch (input.kind) {
    case CellInput::Kind::Empty:
        clearValue(row, column);
        return;
    case CellInput::Kind::Number:
        setCell(row, column, Kind::Number, input.number, 0);
        return;
    case CellInput::Kind::Date:
        setCell(row, column, Kind::Number, input.number, 0);
        if (Cell& cell = cellAt(row, column); !book_.styles().isDate(cell.style))
            cell.style = book_.styles().withDateFormat(cell.style);
        return;
    case CellInput::Kind::Text:
        break;
    }
    setCell(row, column, Kind::String, 0, book_.strings().add(QStringView(input.text)));
    Cell& cell = cellAt(row, column);
    // Excel wraps a text with line breaks, and remembers a leading apostrophe
    // in the format so the text stays text when the user edits it.
    if (input.text.contains(u'\n') && !book_.styles().wraps(cell.style))
        cell.style = book_.styles().withWrap(cell.style);
    if (input.quoted)
        cell.style = book_.styles().withQuotePrefix(cell.style);
}

void Worksheet::setNumber(int row, int column, double value)
{
    // A sheet holds no infinities or NaNs: Excel shows such a result as #NUM!.
    if (!std::isfinite(value))
        setCell(row, column, Kind::Error, 0, addText("#NUM!"));
    else
        setCell(row, column, Kind::Number, value, 0);
}

void Worksheet::setDate(int row, int column, const QDate& date)
{
    if (excelDayNumber(date) <= 0) {
        setText(row, column, date.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    setCell(row, column, Kind::Number, excelDayNumber(date), 0);
    Cell& cell = cellAt(row, column);
    if (!book_.styles().isDate(cell.style))
        cell.style = book_.styles().withDateFormat(cell.style);
}

void Worksheet::setFormulaR1C1(int row, int column, const QString& r1c1)
{
    const CellRef at = cellOrThrow(row, column);
    setCell(row, column, Kind::Formula, 0, addText(formula::fromR1C1(r1c1, at).toStdString()));
}

void Worksheet::clearValue(int row, int column)
{
    if (const Cell* found = findCell(row, column))
        const_cast<Cell*>(found)->kind = Kind::Blank;
}

QVariant Worksheet::value(int row, int column) const
{
    const Cell* cell = findCell(row, column);
    if (!cell)
        return QVariant();
    switch (cell->kind) {
    case Kind::Number:
        if (book_.styles().isDate(cell->style))
            return dateFromExcelDayNumber(cell->number);
        return cell->number;
    case Kind::String: return book_.strings().text(cell->index);
    case Kind::Boolean: return cell->number != 0;
    case Kind::Error: return QString::fromStdString(texts_[cell->index]);
    case Kind::Blank:
    case Kind::Formula: break;
    }
    return QVariant();
}

QString Worksheet::displayText(int row, int column) const
{
    const QVariant v = value(row, column);
    switch (v.typeId()) {
    case QMetaType::Double: return generalNumberText(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    default: return v.toString();
    }
}

QString Worksheet::formula(int row, int column) const
{
    const Cell* cell = findCell(row, column);
    if (!cell || cell->kind != Kind::Formula)
        return QString();
    return u'=' + QString::fromStdString(texts_[cell->index]);
}

// ---- formats ---------------------------------------------------------------

uint32_t Worksheet::formatAt(int row, int column) const
{
    const Cell* cell = findCell(row, column);
    return cell ? cell->style : 0;
}

void Worksheet::changeFormat(const Area& area, const std::function<uint32_t(uint32_t)>& change)
{
    // Neighbouring cells mostly share a format: remember the last mapping.
    uint32_t lastIn = UINT32_MAX, lastOut = 0;
    const auto mapped = [&](uint32_t style) {
        if (style != lastIn) {
            lastIn = style;
            lastOut = change(style);
        }
        return lastOut;
    };
    if (area.bottom == kMaxRows || area.right == kMaxColumns) {
        // Whole rows or columns: their defaults change, and the cells that exist.
        changeRowOrColumnFormats(area, change);
        const int lastRow = std::min(area.bottom, int(rows_.size()));
        for (int r = area.top; r <= lastRow; ++r)
            for (Cell& cell : rows_[size_t(r) - 1].cells)
                if (cell.column >= area.left && cell.column <= area.right)
                    cell.style = mapped(cell.style);
        return;
    }
    for (int r = area.top; r <= area.bottom; ++r)
        for (int c = area.left; c <= area.right; ++c) {
            Cell& cell = cellAt(r, c);
            cell.style = mapped(cell.style);
        }
}

void Worksheet::changeRowOrColumnFormats(const Area& area, const std::function<uint32_t(uint32_t)>& change)
{
    const auto styleOf = [](const Attributes& attrs, std::string_view name) {
        uint32_t style = 0;
        const std::string_view s = attribute(attrs, name);
        std::from_chars(s.data(), s.data() + s.size(), style);
        return style;
    };
    if (area.top == 1 && area.bottom == kMaxRows) {
        for (int c = area.left; c <= area.right; ++c) {
            Column& column = columns_[c];
            if (column.width == 0)
                column.width = defaultColumnWidth();
            setAttribute(column.attributes, "style", std::to_string(change(styleOf(column.attributes, "style"))));
        }
        return;
    }
    if (!area.isWholeRows())
        return;
    if (size_t(area.bottom) > rows_.size())
        rows_.resize(size_t(area.bottom));
    for (int r = area.top; r <= area.bottom; ++r) {
        Row& row = rows_[size_t(r) - 1];
        setAttribute(row.attributes, "s", std::to_string(change(styleOf(row.attributes, "s"))));
        setAttribute(row.attributes, "customFormat", "1");
    }
}

void Worksheet::merge(const Area& area)
{
    if (area.rowCount() == 1 && area.columnCount() == 1)
        return;
    std::erase_if(merges_, [&](const Area& m) { return m.intersects(area); });
    merges_.push_back(area);
    // Only the top left value survives a merge, as in Excel.
    const int lastRow = std::min(area.bottom, int(rows_.size()));
    for (int r = area.top; r <= lastRow; ++r)
        for (Cell& cell : rows_[size_t(r) - 1].cells)
            if (area.contains(r, cell.column) && !(r == area.top && cell.column == area.left))
                cell.kind = Kind::Blank;
}

bool Worksheet::inMerge(int row, int column) const
{
    return std::any_of(merges_.begin(), merges_.end(), [&](const Area& m) { return m.contains(row, column); });
}

// ---- widths and heights ----------------------------------------------------

double Worksheet::defaultColumnWidth() const
{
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
    std::from_chars(ht.data(), ht.data() + ht.size(), height);
    return height;
}

void Worksheet::autoFitColumns(const Area& area)
{
    const auto used = usedArea();
    if (!used || !used->intersects(area))
        return;
    const int left = std::max(area.left, used->left), right = std::min(area.right, used->right);
    const int top = std::max(area.top, used->top), bottom = std::min(area.bottom, used->bottom);
    std::vector<double> widths(size_t(right - left + 1), 0.0);
    for (int r = top; r <= bottom; ++r)
        for (const Cell& cell : rows_[size_t(r) - 1].cells) {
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
        if (w <= 0)
            continue;  // Excel leaves a column without texts as it is
        Column& column = columns_[c];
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
                for (QStringView line : QStringView(text).split(u'\n'))
                    lines += std::max(1, int(std::ceil(extentOf(line.toString(), font).widest / width)));
            } else {
                lines = extentOf(text, font).lines;
            }
            height = std::max(height, lines * kLineHeight * font.size / kDefaultFontSize);
        }
        removeAttribute(row.attributes, "customHeight");
        if (height > kLineHeight)
            setAttribute(row.attributes, "ht", numberString(std::round(height * 4) / 4));
        else
            removeAttribute(row.attributes, "ht");
    }
}

// ---- copy, paste, insert ---------------------------------------------------

Worksheet::CopiedCells Worksheet::copy(const Area& area) const
{
    CopiedCells copied;
    copied.book = &book_;
    copied.source = area;
    const int lastRow = std::min(area.bottom, int(rows_.size()));
    for (int r = area.top; r <= lastRow; ++r) {
        const Row& row = rows_[size_t(r) - 1];
        for (const Cell& cell : row.cells) {
            if (cell.column < area.left || cell.column > area.right)
                continue;
            CopiedCells::Entry entry{r - area.top, cell, {}};
            entry.cell.column = uint16_t(cell.column - area.left);
            if (cell.kind == Kind::Formula || cell.kind == Kind::Error)
                entry.text = texts_[cell.index];
            copied.entries.push_back(std::move(entry));
        }
        if (area.isWholeRows() && !row.attributes.empty())
            copied.rowAttributes.emplace_back(r - area.top, row.attributes);
    }
    for (const Area& m : merges_)
        if (area.contains(m.top, m.left) && area.contains(m.bottom, m.right))
            copied.merges.push_back({m.top - area.top, m.left - area.left, m.bottom - area.top, m.right - area.left});
    return copied;
}

void Worksheet::paste(const Area& target, const CopiedCells& copied)
{
    if (copied.book != &book_)
        throw OfficeError(QStringLiteral("Ячейки, скопированные в другой книге, сюда не вставляются"));
    const int height = copied.source.rowCount(), width = copied.source.columnCount();
    const int down = target.rowCount() % height == 0 ? target.rowCount() / height : 1;
    const int across = target.columnCount() % width == 0 ? target.columnCount() / width : 1;
    if (target.top + height * down - 1 > kMaxRows || target.left + width * across - 1 > kMaxColumns)
        throw OfficeError(QStringLiteral("Вставляемые ячейки не помещаются на лист"));
    for (int i = 0; i < down; ++i)
        for (int j = 0; j < across; ++j) {
            const Area block{target.top + i * height, target.left + j * width,
                             target.top + (i + 1) * height - 1, target.left + (j + 1) * width - 1};
            const int lastRow = std::min(block.bottom, int(rows_.size()));
            for (int r = block.top; r <= lastRow; ++r) {
                Row& row = rows_[size_t(r) - 1];
                std::erase_if(row.cells, [&](const Cell& c) { return c.column >= block.left && c.column <= block.right; });
                if (copied.source.isWholeRows())
                    row.attributes.clear();
            }
            std::erase_if(merges_, [&](const Area& m) { return m.intersects(block); });
            for (const CopiedCells::Entry& e : copied.entries) {
                const int r = block.top + e.row, c = block.left + e.cell.column;
                Cell& cell = cellAt(r, c);
                cell = e.cell;
                cell.column = uint16_t(c);
                if (e.cell.kind == Kind::Formula)
                    cell.index = addText(formula::shifted(QString::fromStdString(e.text), block.top - copied.source.top,
                                                          block.left - copied.source.left)
                                             .toStdString());
                else if (e.cell.kind == Kind::Error)
                    cell.index = addText(e.text);
            }
            for (const Area& m : copied.merges)
                merges_.push_back({block.top + m.top, block.left + m.left, block.top + m.bottom, block.left + m.right});
            for (const auto& [offset, attrs] : copied.rowAttributes) {
                const int r = block.top + offset;
                if (size_t(r) > rows_.size())
                    rows_.resize(size_t(r));
                rows_[size_t(r) - 1].attributes = attrs;
            }
        }
}

void Worksheet::insertRows(int row, int count)
{
    cellOrThrow(row, 1);
    if (count <= 0)
        return;
    if (rows_.size() + size_t(count) > size_t(kMaxRows) && size_t(row) <= rows_.size())
        throw OfficeError(QStringLiteral("Строки не вставляются: заполненные строки ушли бы за край листа"));
    if (size_t(row) <= rows_.size())
        rows_.insert(rows_.begin() + (row - 1), size_t(count), Row{});
    for (Row& r : rows_)
        for (Cell& cell : r.cells)
            if (cell.kind == Kind::Formula)
                texts_[cell.index] =
                    formula::withRowsInserted(QString::fromStdString(texts_[cell.index]), row, count).toStdString();
    for (Area& m : merges_) {
        if (m.top >= row)
            m.top += count;
        if (m.bottom >= row)
            m.bottom += count;
    }
}

void Worksheet::select(const Area& area)
{
    selection_ = area;
    selectionSet_ = true;
}

std::optional<Area> Worksheet::usedArea() const
{
    std::optional<Area> used;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const auto& cells = rows_[i].cells;
        if (cells.empty())
            continue;
        const int r = int(i) + 1;
        if (!used) {
            used = Area{r, cells.front().column, r, cells.back().column};
            continue;
        }
        used->bottom = r;
        used->left = std::min<int>(used->left, cells.front().column);
        used->right = std::max<int>(used->right, cells.back().column);
    }
    return used;
}

// ---- writing ---------------------------------------------------------------

std::pair<std::string, std::string> Worksheet::framePart() const
{
    pugi::xml_document frame;
    frame.reset(dom_);
    pugi::xml_node root = frame.child("worksheet");
    pugi::xml_node dimension = root.child("dimension");
    if (!dimension)
        dimension = root.child("sheetPr") ? root.insert_child_after("dimension", root.child("sheetPr"))
                                          : root.prepend_child("dimension");
    const auto used = usedArea();
    dimension.remove_attribute("ref");
    dimension.append_attribute("ref").set_value(xml::utf8(used ? areaName(*used) : QStringLiteral("A1")).c_str());
    writeView(root);
    writeColumns(root);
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
    view.remove_attribute("tabSelected");
    if (tabSelected_)
        view.prepend_attribute("tabSelected").set_value("1");
    if (!selectionSet_ || view.child("pane"))
        return;
    while (view.child("selection"))
        view.remove_child("selection");
    pugi::xml_node before = view.child("pivotSelection") ? view.child("pivotSelection") : view.child("extLst");
    pugi::xml_node selection = before ? view.insert_child_before("selection", before) : view.append_child("selection");
    const Area& s = selection_;
    selection.append_attribute("activeCell").set_value(xml::utf8(areaName(Area::cell(s.top, s.left))).c_str());
    selection.append_attribute("sqref").set_value(xml::utf8(areaName(s)).c_str());
}

void Worksheet::writeColumns(pugi::xml_node root) const
{
    pugi::xml_node cols;
    for (auto it = columns_.begin(); it != columns_.end();) {
        // Neighbouring columns with equal settings share one <col>.
        auto last = it;
        while (std::next(last) != columns_.end() && std::next(last)->first == last->first + 1 &&
               std::next(last)->second == it->second)
            ++last;
        if (!cols)
            cols = root.insert_child_before("cols", root.child("sheetData"));
        pugi::xml_node col = cols.append_child("col");
        col.append_attribute("min").set_value(it->first);
        col.append_attribute("max").set_value(last->first);
        col.append_attribute("width").set_value(numberString(it->second.width > 0 ? it->second.width
                                                                                   : defaultColumnWidth())
                                                    .c_str());
        for (const auto& [name, value] : it->second.attributes)
            col.append_attribute(name.c_str()).set_value(value.c_str());
        it = std::next(last);
    }
}

void Worksheet::writeMerges(pugi::xml_node root) const
{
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
        if (cell.style) {
            out += " s=\"";
            appendInt(out, cell.style);
            out += '"';
        }
        switch (cell.kind) {
        case Kind::Blank:
            out += "/>";
            continue;
        case Kind::Number:
            out += "><v>";
            appendNumber(out, cell.number);
            out += "</v></c>";
            continue;
        case Kind::String:
            out += " t=\"s\"><v>";
            appendInt(out, cell.index);
            out += "</v></c>";
            continue;
        case Kind::Boolean:
            out += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
            continue;
        case Kind::Error:
            out += " t=\"e\"><v>";
            xml::appendEscaped(out, texts_[cell.index]);
            out += "</v></c>";
            continue;
        case Kind::Formula:
            out += "><f>";
            xml::appendEscaped(out, texts_[cell.index]);
            out += "</f></c>";
            continue;
        }
    }
    out += "</row>";
}

Package::PartStreamFactory Worksheet::partStream() const
{
    return [this]() -> Package::PartStream {
        size_t next = 0;
        bool started = false;
        std::string suffix;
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
