/*
 * Turns automation-style calls on handles, ranges and their properties into operations on
 * Worksheet, Workbook and StyleSheet objects. A handle leads to a shared ExcelSession, which holds
 * the open books, the active book and the clipboard. A range carries a session pointer, a sheet
 * and an area, and its properties act on that target. Cell contents are written cell by cell,
 * while formats are changed by passing the sheet a function from one format number to another.
 * Select, Selection, Copy and Paste work together through state kept in the sheet and the session,
 * so their order matters.
 */
#include "platform/office/excel.h"

#include "platform/office/excel_p.h"
#include "platform/office/office_error.h"

#include <algorithm>

// Both start unassigned, so calls that need a session or a book throw an OfficeError until a
// builder assigns them.
office::ExcelApplication ExcelApp;
office::ExcelWorkbook ExcelBook;

namespace office {
namespace {

constexpr int kLineStyleContinuous = 1;
constexpr int kLineStyleFramed = 7;  // the value every bordered block of the register passes
constexpr int kLineStyleNone = -4142;

// The cells of a range that can hold something: a range of whole rows or
// columns is cut down to the sheet's used cells.
Area boundedArea(const RangeTarget& t)
{
    // An area that reaches the last row or last column counts as unbounded. With used cells
    // B2:D10, row 5 as a whole becomes B5:D5, so a write touches three cells instead of 16384.
    if (t.area.bottom != kMaxRows && t.area.right != kMaxColumns)
        return t.area;
    const auto used = t.sheet->usedArea();
    // In the empty area bottom and right lie below top and left, so loops over it run zero times.
    // Writing a value to a whole row outside the used cells therefore stores nothing.
    if (!used || !used->intersects(t.area))
        return {1, 1, 0, 0};  // no cells
    return {std::max(t.area.top, used->top), std::max(t.area.left, used->left), std::min(t.area.bottom, used->bottom),
            std::min(t.area.right, used->right)};
}

template <typename F>
void forEachCell(const RangeTarget& t, F f)
{
    // The bounds are taken once, before the first call of f, so cells written on the way cannot
    // widen the loop.
    const Area a = boundedArea(t);
    for (int r = a.top; r <= a.bottom; ++r)
        for (int c = a.left; c <= a.right; ++c)
            f(r, c);
}

StyleSheet& stylesOf(const RangeTarget& t)
{
    // Format numbers belong to the workbook of the range's sheet, so they must be looked up and
    // derived in that workbook's styles.
    return t.sheet->workbook().styles();
}

// Excel's colour number holds red in its lowest byte; the files hold RRGGBB.
uint32_t rgbFromExcelColor(long long color)
{
    // The cast keeps the low 32 bits, which also handles negative numbers: -16776961 becomes
    // 0xFF0000FF, and swapping the red and blue bytes while dropping the top one gives 0xFF0000.
    // Plain 255 gives the same red.
    const auto c = uint32_t(color);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Takes the address of a handle's session field, not the session, so a proxy sees whatever the
// handle holds at the time of the call.
ExcelSession& sessionOf(const std::shared_ptr<ExcelSession>* slot)
{
    if (!slot || !*slot)
        throw OfficeError(QStringLiteral("Excel не запущен"));
    return **slot;
}

Area spanning(const ExcelRange& first, const ExcelRange& last)
{
    // Sheets are compared by identity. The result is the smallest rectangle around both ranges, so
    // corners may come in any order: cells (20, 24) and (5, 1) give rows 5 to 20 and columns 1 to
    // 24.
    if (&first.sheet() != &last.sheet())
        throw OfficeError(QStringLiteral("Углы диапазона лежат на разных листах"));
    const Area& a = first.area();
    const Area& b = last.area();
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

}  // namespace

// ---- the session ----------------------------------------------------------

Workbook& ExcelSession::activeBook()
{
    if (!active)
        throw OfficeError(QStringLiteral("В Excel нет открытой книги"));
    return *active;
}

// ---- range properties -----------------------------------------------------

namespace excel {

ValueProperty& ValueProperty::operator=(const QString& text)
{
    forEachCell(t_, [&](int r, int c) { t_.sheet->setText(r, c, text); });
    return *this;
}

ValueProperty& ValueProperty::operator=(double number)
{
    forEachCell(t_, [&](int r, int c) { t_.sheet->setNumber(r, c, number); });
    return *this;
}

ValueProperty& ValueProperty::operator=(const QDate& date)
{
    forEachCell(t_, [&](int r, int c) { t_.sheet->setDate(r, c, date); });
    return *this;
}

ValueProperty::operator QVariant() const
{
    return t_.sheet->value(t_.area.top, t_.area.left);
}

FormulaR1C1Property& FormulaR1C1Property::operator=(const QString& r1c1)
{
    // Each cell gets the same R1C1 text, and relative parts resolve against that cell:
    // "=SUM(R5C:R[-1]C)" in row 10 of column C sums C5:C9.
    forEachCell(t_, [&](int r, int c) { t_.sheet->setFormulaR1C1(r, c, r1c1); });
    return *this;
}

LineStyleProperty& LineStyleProperty::operator=(int style)
{
    // Checked before any format changes, so an unsupported style throws with the range untouched.
    if (style != kLineStyleFramed && style != kLineStyleContinuous && style != kLineStyleNone)
        throw OfficeError(QStringLiteral("Тип линии границы %1 не поддерживается").arg(style));
    StyleSheet& styles = stylesOf(t_);
    const bool on = style != kLineStyleNone;
    // The full area is passed here, not the one cut to used cells, so formatting whole rows or
    // columns is left to the sheet.
    t_.sheet->changeFormat(t_.area, [&](uint32_t xf) { return styles.withThinBorders(xf, on); });
    return *this;
}

BoldProperty& BoldProperty::operator=(bool bold)
{
    StyleSheet& styles = stylesOf(t_);
    t_.sheet->changeFormat(t_.area, [&](uint32_t xf) { return styles.withBold(xf, bold); });
    return *this;
}

BoldProperty::operator bool() const
{
    return stylesOf(t_).isBold(t_.sheet->formatAt(t_.area.top, t_.area.left));
}

ColorProperty& ColorProperty::operator=(long long color)
{
    StyleSheet& styles = stylesOf(t_);
    const uint32_t rgb = rgbFromExcelColor(color);
    if (of_ == Of::Font)
        t_.sheet->changeFormat(t_.area, [&](uint32_t xf) { return styles.withFontColor(xf, rgb); });
    else
        t_.sheet->changeFormat(t_.area, [&](uint32_t xf) { return styles.withFillColor(xf, rgb); });
    return *this;
}

NumberFormatProperty& NumberFormatProperty::operator=(const char* code)
{
    StyleSheet& styles = stylesOf(t_);
    t_.sheet->changeFormat(t_.area, [&](uint32_t xf) { return styles.withNumberFormat(xf, code); });
    return *this;
}

ColumnWidthProperty& ColumnWidthProperty::operator=(double width)
{
    // Only the column bounds count; the width applies to whole columns whatever rows the range
    // covers.
    t_.sheet->setColumnWidth(t_.area.left, t_.area.right, width);
    return *this;
}

ColumnWidthProperty::operator double() const
{
    return t_.sheet->columnWidth(t_.area.left);
}

void RowsOfRange::AutoFit()
{
    t_.sheet->autoFitRows(t_.area);
}

void ColumnsOfRange::AutoFit()
{
    t_.sheet->autoFitColumns(t_.area);
}

Worksheet& CellsOfSheet::sheet() const
{
    // Application.Cells passes no sheet slot and so follows the active sheet on every call. A
    // default-constructed worksheet handle has a slot holding null; it also falls through, and
    // then throws because its session is empty.
    if (sheet_ && *sheet_)
        return **sheet_;
    return sessionOf(session_).activeSheet();
}

ExcelRange CellsOfSheet::operator()(int row, int column) const
{
    // Called only for its bounds check; the returned address is not needed.
    cellOrThrow(row, column);
    return ExcelRange({session_ ? session_->get() : nullptr, &sheet(), Area::cell(row, column)});
}

void CellsOfSheet::Select() const
{
    sheet().select(Area::wholeSheet());
}

ExcelWorkbook WorkBooks::Add(const QString& templatePath) const
{
    // The session is resolved first, so an unassigned application throws before the template is
    // opened. The new book joins the session only after it has been created.
    ExcelSession& session = sessionOf(session_);
    session.add(Workbook::fromTemplate(templatePath));
    return ExcelWorkbook(*session_, session.active);
}

ExcelWorkbook WorkBooks::Add() const
{
    ExcelSession& session = sessionOf(session_);
    session.add(Workbook::createEmpty());
    return ExcelWorkbook(*session_, session.active);
}

ApplicationFlag& ApplicationFlag::operator=(bool on)
{
    ExcelSession& session = sessionOf(session_);
    switch (which_) {
    case Which::EnableEvents: session.enableEvents = on; break;
    case Which::DisplayAlerts: session.displayAlerts = on; break;
    // The only flag whose assignment does work beyond storing state: turning it on writes and
    // opens the books not shown yet.
    case Which::Visible: session.setVisible(on, QStringLiteral("xlsx")); break;
    case Which::CutCopyMode:
        // Setting true does nothing, since copy mode starts only with a Copy that fills the
        // clipboard.
        if (!on)
            session.clipboard.reset();
        break;
    }
    return *this;
}

ApplicationFlag::operator bool() const
{
    const ExcelSession& session = sessionOf(session_);
    switch (which_) {
    case Which::EnableEvents: return session.enableEvents;
    case Which::DisplayAlerts: return session.displayAlerts;
    case Which::Visible: return session.visible;
    case Which::CutCopyMode: return session.clipboard.has_value();
    }
    return false;
}

}  // namespace excel

// ---- ranges ---------------------------------------------------------------

QString ExcelRange::Text() const
{
    return t_.sheet->displayText(t_.area.top, t_.area.left);
}

QString ExcelRange::Formula() const
{
    return t_.sheet->formula(t_.area.top, t_.area.left);
}

void ExcelRange::Select() const
{
    t_.sheet->select(t_.area);
}

void ExcelRange::Copy() const
{
    if (!t_.session)
        throw OfficeError(QStringLiteral("Excel не запущен"));
    t_.session->clipboard = t_.sheet->copy(t_.area);
}

void ExcelRange::Copy(const ExcelRange& destination) const
{
    // Goes from sheet to sheet without the session's clipboard, so it needs no session and leaves
    // copy mode as it was.
    destination.t_.sheet->paste(destination.t_.area, t_.sheet->copy(t_.area));
}

void ExcelRange::Insert() const
{
    if (!t_.area.isWholeRows())
        throw OfficeError(QStringLiteral("Вставить можно только целые строки"));
    const Worksheet::CopiedCells* copied = t_.session && t_.session->clipboard ? &*t_.session->clipboard : nullptr;
    if (copied && copied->source.isWholeRows()) {
        const int count = copied->source.rowCount();
        // Room is made first so that the paste lands in the new rows and not over existing ones.
        // With rows 3 to 4 copied and row 10 as the target, two rows are inserted at 10 and filled
        // as rows 10 to 11; the target's own row count is ignored. The clipboard is kept, so a
        // further Insert adds the rows again.
        t_.sheet->insertRows(t_.area.top, count);
        t_.sheet->paste(Area::wholeRows(t_.area.top, t_.area.top + count - 1), *copied);
        return;
    }
    t_.sheet->insertRows(t_.area.top, t_.area.rowCount());
}

void ExcelRange::Merge() const
{
    t_.sheet->merge(t_.area);
}

// ---- sheets and workbooks -------------------------------------------------

ExcelWorksheet::ExcelWorksheet(std::shared_ptr<ExcelSession> session, std::shared_ptr<Workbook> book, Worksheet* sheet)
    : session_(std::move(session)), book_(std::move(book)), sheet_(sheet)
{}

ExcelWorksheet& ExcelWorksheet::operator=(const ExcelWorksheet& o)
{
    // Cells is deliberately not assigned: it points at this handle's own fields, and copying it
    // would tie it to the other handle's lifetime.
    session_ = o.session_;
    book_ = o.book_;
    sheet_ = o.sheet_;
    return *this;
}

Worksheet& ExcelWorksheet::sheet() const
{
    if (!sheet_)
        throw OfficeError(QStringLiteral("Лист не задан"));
    return *sheet_;
}

void ExcelWorksheet::Activate() const
{
    // Resolving the sheet first makes an unassigned handle throw before book_ is dereferenced.
    const Worksheet& s = sheet();
    book_->activate(s);
    if (session_)
        session_->active = book_;
}

QString ExcelWorksheet::Name() const
{
    return sheet().name();
}

ExcelRange ExcelWorksheet::Range(const QString& address) const
{
    return ExcelRange({session_.get(), &sheet(), areaOrThrow(address)});
}

ExcelRange ExcelWorksheet::Range(const ExcelRange& first, const ExcelRange& last) const
{
    // The sheet comes from the corners, not from this handle, which supplies only the session.
    return ExcelRange({session_.get(), &first.sheet(), spanning(first, last)});
}

ExcelRange ExcelWorksheet::Rows(int row) const
{
    cellOrThrow(row, 1);
    return ExcelRange({session_.get(), &sheet(), Area::wholeRows(row, row)});
}

ExcelRange ExcelWorksheet::Columns(int column) const
{
    cellOrThrow(1, column);
    return ExcelRange({session_.get(), &sheet(), Area::wholeColumns(column, column)});
}

void ExcelWorksheet::Paste() const
{
    if (!session_ || !session_->clipboard)
        throw OfficeError(QStringLiteral("Нечего вставлять: ничего не скопировано"));
    // The target is the sheet's current selection, so Select must come before Paste. The clipboard
    // stays filled and can be pasted again.
    sheet().paste(sheet().selection(), *session_->clipboard);
}

void ExcelWorksheet::FitToPagesWide(int pages) const
{
    sheet().fitToPagesWide(pages);
}

ExcelWorkbook::ExcelWorkbook(std::shared_ptr<ExcelSession> session, std::shared_ptr<Workbook> book)
    : session_(std::move(session)), book_(std::move(book))
{}

Workbook& ExcelWorkbook::workbook() const
{
    if (!book_)
        throw OfficeError(QStringLiteral("Книга Excel не задана"));
    return *book_;
}

ExcelWorksheet ExcelWorkbook::Sheets(const QString& name) const
{
    return ExcelWorksheet(session_, book_, &workbook().sheetOrThrow(name));
}

ExcelWorksheet ExcelWorkbook::Sheets(int index) const
{
    if (index < 1 || index > workbook().sheetCount())
        throw OfficeError(QStringLiteral("В книге нет листа с номером %1").arg(index));
    // Callers count from 1 and the workbook from 0, so Sheets(1) is sheetAt(0).
    return ExcelWorksheet(session_, book_, &workbook().sheetAt(index - 1));
}

ExcelWorksheet ExcelWorkbook::ActiveSheet() const
{
    return ExcelWorksheet(session_, book_, &workbook().activeSheet());
}

void ExcelWorkbook::SaveAs(const QString& path) const
{
    // The path is recorded only after the save returns, so a save that throws does not leave
    // Visible pointing at that file.
    workbook().save(path);
    if (session_)
        session_->saved(book_.get(), path);
}

// ---- the application -------------------------------------------------------

ExcelApplication ExcelApplication::Create()
{
    ExcelApplication app;
    app.session_ = std::make_shared<ExcelSession>();
    return app;
}

ExcelApplication& ExcelApplication::operator=(const ExcelApplication& o)
{
    // Only the session is taken over; the flags, WorkBooks and Cells point at this object's
    // session_ and follow it by themselves.
    session_ = o.session_;
    return *this;
}

ExcelSession& ExcelApplication::session() const
{
    return sessionOf(&session_);
}

ExcelWorkbook ExcelApplication::ActiveWorkbook() const
{
    // Called for its checks: it throws without a session or an active book, so the next line can
    // dereference session_.
    session().activeBook();
    return ExcelWorkbook(session_, session_->active);
}

ExcelWorksheet ExcelApplication::ActiveSheet() const
{
    return ActiveWorkbook().ActiveSheet();
}

ExcelRange ExcelApplication::Range(const ExcelRange& first, const ExcelRange& last) const
{
    return ExcelRange({session_.get(), &first.sheet(), spanning(first, last)});
}

ExcelRange ExcelApplication::Selection() const
{
    Worksheet& sheet = session().activeSheet();
    // The range keeps the selection as it is now; a later Select does not move it.
    return ExcelRange({session_.get(), &sheet, sheet.selection()});
}

ExcelRange ExcelApplication::ActiveCell() const
{
    Worksheet& sheet = session().activeSheet();
    const Area s = sheet.selection();
    return ExcelRange({session_.get(), &sheet, Area::cell(s.top, s.left)});
}

void ExcelApplication::Quit()
{
    session().release();
    // The clipboard is not part of what release() clears, so it is emptied separately. The session
    // itself remains, and new books can still be added to it.
    session().clipboard.reset();
}

}  // namespace office
