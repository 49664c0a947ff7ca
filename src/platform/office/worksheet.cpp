// The cells of a worksheet, their formats and merged areas, and copying, pasting and inserting rows.

#include "platform/office/worksheet.h"

#include "platform/office/worksheet_p.h"

#include "platform/office/formula_refs.h"
#include "platform/office/office_error.h"
#include "platform/office/workbook.h"
#include "platform/office/xml.h"

#include <cmath>

namespace office {
using namespace sheet;

namespace {

// Whole numbers below 1e15 print without exponent or decimals, so 1200000.0 gives "1200000"; the
// bound also keeps the cast to qint64 in range. Other numbers get up to 15 significant digits and
// a decimal comma, so 2.5 gives "2,5".
QString generalNumberText(double value)
{
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

}  // namespace

// The sheet keeps a reference to its workbook and takes formats and shared strings from it, so the
// workbook has to outlive the sheet.
Worksheet::Worksheet(Workbook& book, QString name, QString partName)
    : book_(book), name_(std::move(name)), partName_(std::move(partName))
{}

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

// ---- cells -----------------------------------------------------------------

Worksheet::Row* Worksheet::findRow(int row)
{
    // Rows count from 1 while rows_ counts from 0. A row beyond the stored ones gives nullptr,
    // which callers treat as a row without cells.
    return row >= 1 && size_t(row) <= rows_.size() ? &rows_[size_t(row) - 1] : nullptr;
}

const Worksheet::Row* Worksheet::findRow(int row) const
{
    return const_cast<Worksheet*>(this)->findRow(row);
}

// Looks a cell up without creating it. The pointer is good only until a cell is inserted into the
// row or rows_ grows.
const Worksheet::Cell* Worksheet::findCell(int row, int column) const
{
    const Row* r = findRow(row);
    if (!r)
        return nullptr;
    const auto it = std::lower_bound(r->cells.begin(), r->cells.end(), column,
                                     [](const Cell& c, int col) { return c.column < col; });
    // The search stops at the first column not less than the wanted one: with cells in columns 2
    // and 5, looking for 4 finds 5, so the column must be compared again.
    return it != r->cells.end() && it->column == column ? &*it : nullptr;
}

// Returns the cell, creating it and the rows up to it when missing. The row must be at least 1 and
// already checked, since rows_ grows to whatever number comes in. The reference is lost when
// another cell is inserted into the row, which is why callers fetch the cell again after each
// setCell.
Worksheet::Cell& Worksheet::cellAt(int row, int column)
{
    if (size_t(row) > rows_.size())
        rows_.resize(size_t(row));
    Row& r = rows_[size_t(row) - 1];
    auto& cells = r.cells;
    auto it = cells.end();
    // Filling a row from left to right skips the search and appends. When the search does run, the
    // last column is not less than the wanted one, so the iterator found can be dereferenced.
    if (!cells.empty() && cells.back().column >= column) {
        it =
            std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, int col) { return c.column < col; });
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
    // Inserting at the position found keeps the cells ordered by column, which findCell and
    // usedArea rely on.
    return *cells.insert(it, cell);
}

// Entries are appended and never shared between formulas set or pasted here: insertRows rewrites a
// formula's entry in place, so two cells using one entry would have their references moved twice.
uint32_t Worksheet::addText(const std::string& text)
{
    texts_.push_back(text);
    return uint32_t(texts_.size() - 1);
}

// Changes the kind and the value and leaves the format alone, so a new value appears in the format
// the cell already had.
void Worksheet::setCell(int row, int column, Kind kind, double number, uint32_t index)
{
    cellOrThrow(row, column);
    Cell& cell = cellAt(row, column);
    cell.kind = kind;
    // The number and the index share the same memory, so only the one that belongs to the kind may
    // be written; writing the other afterwards would destroy it.
    if (kind == Kind::Number || kind == Kind::Boolean)
        cell.number = number;
    else
        cell.index = index;
}

void Worksheet::setText(int row, int column, const QString& text)
{
    // The position is checked here as well as in setCell, because the test for the Text format
    // below may already create the cell.
    cellOrThrow(row, column);
    CellInput input = CellInput::interpret(text);
    // A cell in the Text format keeps what is typed as it is, as in Excel.
    if ((input.kind == CellInput::Kind::Number || input.kind == CellInput::Kind::Date) &&
        book_.styles().isText(cellAt(row, column).style)) {
        input.kind = CellInput::Kind::Text;
        input.text = text;
    }
    switch (input.kind) {
    case CellInput::Kind::Empty: clearValue(row, column); return;
    case CellInput::Kind::Number: setCell(row, column, Kind::Number, input.number, 0); return;
    case CellInput::Kind::Date:
        setCell(row, column, Kind::Number, input.number, 0);
        // A cell that already has some date format keeps it; otherwise the day number would show
        // as a plain number, and value() would return a double instead of a QDate.
        if (Cell& cell = cellAt(row, column); !book_.styles().isDate(cell.style))
            cell.style = book_.styles().withDateFormat(cell.style);
        return;
    case CellInput::Kind::Text: break;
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
    // Excel's calendar has no day numbers of zero or less, so such a date is handed to setText in
    // its written form.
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
    // Relative R1C1 references count from the cell that holds the formula, so the position is
    // needed for the conversion: "R[-1]C" set in C5 becomes C4. The text is stored in A1 form, and
    // formula() puts the "=" in front.
    const CellRef at = cellOrThrow(row, column);
    setCell(row, column, Kind::Formula, 0, addText(formula::fromR1C1(r1c1, at).toStdString()));
}

// The cell stays in its row with its format and only stops having a value. A cell that does not
// exist is not created.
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
    // Booleans are kept in the number field, as setCell stores them, with anything but zero
    // meaning true.
    case Kind::Boolean: return cell->number != 0;
    case Kind::Error: return QString::fromStdString(texts_[cell->index]);
    case Kind::Blank:
    case Kind::Formula: break;
    }
    return QVariant();
}

QString Worksheet::displayText(int row, int column) const
{
    // Works from value(), so an empty cell and a formula both give an invalid QVariant, which the
    // default branch turns into an empty string.
    const QVariant v = value(row, column);
    switch (v.typeId()) {
    case QMetaType::Double: {
        // A negative count means the format fixes no number of decimals. With two decimals 2.5
        // shows as "2,50", without a fixed count as "2,5".
        const int decimals = book_.styles().fixedDecimals(formatAt(row, column));
        return decimals < 0 ? generalNumberText(v.toDouble())
                            : QString::number(v.toDouble(), 'f', decimals).replace(u'.', u',');
    }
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
    // Filling such an area cell by cell would create cells over the full height or width of the
    // sheet, so only stored cells are touched and cells created later take the changed default in
    // cellAt.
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
            // Missing cells are created, and since they start with the format of their row or
            // column, the change builds on what that place already showed.
            Cell& cell = cellAt(r, c);
            cell.style = mapped(cell.style);
        }
}

void Worksheet::changeRowOrColumnFormats(const Area& area, const std::function<uint32_t(uint32_t)>& change)
{
    // A missing attribute leaves the result at 0, so `change` then starts from format 0.
    const auto styleOf = [](const Attributes& attrs, std::string_view name) {
        uint32_t style = 0;
        const std::string_view s = attribute(attrs, name);
        std::from_chars(s.data(), s.data() + s.size(), style);
        return style;
    };
    // Areas over the full height go to the column defaults, even when they also span the full
    // width.
    if (area.top == 1 && area.bottom == kMaxRows) {
        for (int c = area.left; c <= area.right; ++c) {
            Column& column = columns_[c];
            // The lookup creates a missing column with width 0, which stands for not set; the
            // sheet's default is filled in so the entry carries a width along with its format.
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
        // In SpreadsheetML a row's "s" counts only together with customFormat="1"; without it the
        // format would be ignored when the file is opened.
        setAttribute(row.attributes, "customFormat", "1");
    }
}

void Worksheet::merge(const Area& area)
{
    if (area.rowCount() == 1 && area.columnCount() == 1)
        return;
    // Merged areas may not overlap in a sheet, so the new one replaces every merge it touches,
    // even one it covers only partly.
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
            // Formula and error texts are copied out because their indexes point into this sheet's
            // texts_, whose entries can change. A String index needs no copy: it refers to the
            // workbook's shared strings.
            if (cell.kind == Kind::Formula || cell.kind == Kind::Error)
                entry.text = texts_[cell.index];
            copied.entries.push_back(std::move(entry));
        }
        if (area.isWholeRows() && !row.attributes.empty())
            copied.rowAttributes.emplace_back(r - area.top, row.attributes);
    }
    // Only merges lying wholly inside the area are taken. Copying B2:D5 with a merge B2:C3 records
    // the offsets 0, 0, 1, 1.
    for (const Area& m : merges_)
        if (area.contains(m.top, m.left) && area.contains(m.bottom, m.right))
            copied.merges.push_back({m.top - area.top, m.left - area.left, m.bottom - area.top, m.right - area.left});
    return copied;
}

void Worksheet::paste(const Area& target, const CopiedCells& copied)
{
    // Format numbers and shared string indexes have a meaning only within their own workbook.
    if (copied.book != &book_)
        throw OfficeError(QStringLiteral("Ячейки, скопированные в другой книге, сюда не вставляются"));
    const int height = copied.source.rowCount(), width = copied.source.columnCount();
    // One cell copied into a row of five is repeated five times across. Two rows copied into a
    // target of five rows are pasted once, since 5 is not a multiple of 2.
    const int down = target.rowCount() % height == 0 ? target.rowCount() / height : 1;
    const int across = target.columnCount() % width == 0 ? target.columnCount() / width : 1;
    // Tested before anything is changed, so a paste that does not fit leaves the sheet as it was.
    if (target.top + height * down - 1 > kMaxRows || target.left + width * across - 1 > kMaxColumns)
        throw OfficeError(QStringLiteral("Вставляемые ячейки не помещаются на лист"));
    for (int i = 0; i < down; ++i)
        for (int j = 0; j < across; ++j) {
            // With a target starting at row 3 and two copied rows, the second repetition (i = 1)
            // covers rows 5 and 6.
            const Area block{target.top + i * height, target.left + j * width, target.top + (i + 1) * height - 1,
                             target.left + (j + 1) * width - 1};
            const int lastRow = std::min(block.bottom, int(rows_.size()));
            for (int r = block.top; r <= lastRow; ++r) {
                Row& row = rows_[size_t(r) - 1];
                // The old cells are removed first, because places that were empty in the source
                // have no entry and would otherwise keep their former contents.
                std::erase_if(row.cells,
                              [&](const Cell& c) { return c.column >= block.left && c.column <= block.right; });
                if (copied.source.isWholeRows())
                    row.attributes.clear();
            }
            std::erase_if(merges_, [&](const Area& m) { return m.intersects(block); });
            for (const CopiedCells::Entry& e : copied.entries) {
                const int r = block.top + e.row, c = block.left + e.cell.column;
                Cell& cell = cellAt(r, c);
                // The entry's column is an offset, so the real one must be put back after the
                // assignment, or the order of the row's cells would break.
                cell = e.cell;
                cell.column = uint16_t(c);
                // Formulas move by the distance between the block and the source: copied from row
                // 5 to row 7, relative references go two rows down. Each pasted formula gets a
                // text entry of its own.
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
                // A copied row may have attributes but no cells, in which case the loop above has
                // not created it.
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
    // Only stored rows can be pushed off the sheet; an insertion below the last of them moves
    // none. The test comes before any change, so a failure leaves the sheet untouched.
    if (rows_.size() + size_t(count) > size_t(kMaxRows) && size_t(row) <= rows_.size())
        throw OfficeError(QStringLiteral("Строки не вставляются: заполненные строки ушли бы за край листа"));
    if (size_t(row) <= rows_.size())
        rows_.insert(rows_.begin() + (row - 1), size_t(count), Row{});
    // Formulas above the insertion are updated too, since they may refer to rows that moved.
    for (Row& r : rows_)
        for (Cell& cell : r.cells)
            if (cell.kind == Kind::Formula)
                texts_[cell.index] =
                    formula::withRowsInserted(QString::fromStdString(texts_[cell.index]), row, count).toStdString();
    // The edges move independently. With two rows inserted at row 5, a merge over rows 3 to 6
    // stretches to 3 to 8, while one over rows 5 to 6 moves to 7 to 8.
    for (Area& m : merges_) {
        if (m.top >= row)
            m.top += count;
        if (m.bottom >= row)
            m.bottom += count;
    }
}

void Worksheet::fitToPagesWide(int pages)
{
    pugi::xml_node root = dom_.child("worksheet");
    pugi::xml_node properties = root.child("sheetPr");
    // The schema wants sheetPr as the first child of the worksheet element, hence the prepend.
    if (!properties)
        properties = root.prepend_child("sheetPr");
    // The page counts in pageSetup take effect only while fitToPage is switched on here.
    pugi::xml_node fit = properties.child("pageSetUpPr");
    if (!fit)
        fit = properties.append_child("pageSetUpPr");
    (fit.attribute("fitToPage") ? fit.attribute("fitToPage") : fit.append_attribute("fitToPage")).set_value("1");
    pugi::xml_node setup = root.child("pageSetup");
    // The children of worksheet have a fixed order in the schema; the names listed are elements
    // that come before pageSetup.
    if (!setup)
        setup = insertAfterLastOf(root, "pageSetup",
                                  {"sheetData", "sheetProtection", "autoFilter", "mergeCells", "conditionalFormatting",
                                   "dataValidations", "hyperlinks", "printOptions", "pageMargins"});
    // A height of 0 means as many pages down as needed. Existing attributes are overwritten rather
    // than added a second time.
    for (const auto& [name, value] : {std::pair{"fitToWidth", pages}, std::pair{"fitToHeight", 0}})
        (setup.attribute(name) ? setup.attribute(name) : setup.append_attribute(name)).set_value(value);
}

void Worksheet::select(const Area& area)
{
    selection_ = area;
    // Tells a selection made here from the initial one, which is A1 as well.
    selectionSet_ = true;
}

// Cells that hold only a format count as used. Since each row is ordered by column, its first and
// last cells give its extent: cells in B2, D2 and A4 give A2:D4.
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

}  // namespace office
