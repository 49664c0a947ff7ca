#pragma once

// The Excel facade: workbooks driven by the calls of Excel automation, so a
// builder reads like the sequence it implements.
//
// The shared variables `ExcelApp` (the application of the last builder) and
// `ExcelBook` (its workbook) are globals declared at the end of this header,
// beside the register's other shared variables. A builder assigns them anew:
//
//   ExcelApp = office::ExcelApplication::Create();
//   ExcelApp.Application().EnableEvents = false;
//   ExcelApp.Application().DisplayAlerts = false;
//   ExcelBook = ExcelApp.WorkBooks.Add(templatePath);      // or Add() for an empty book
//   ExcelApp.Application().ActiveWorkbook().Sheets("Лист1").Activate();
//   ExcelApp.Cells(2, 1) = InstitutionName;                // or .Value = ...
//   ExcelApp.Range(ExcelApp.Cells(5, 1), ExcelApp.Cells(row, 24)).Select();
//   ExcelApp.Selection().Borders.LineStyle = 7;
//   ExcelApp.Selection().Font.Bold = true;
//   ExcelApp.Selection().NumberFormat = "0.00";
//   ExcelApp.Cells(row, 3).Select();
//   ExcelApp.ActiveCell().FormulaR1C1 = "=SUM(R5C:R[-1]C)";
//   ExcelApp.ActiveCell().Copy();
//   ExcelApp.Range(ExcelApp.Cells(row, 4), ExcelApp.Cells(row, 14)).Select();
//   ExcelApp.ActiveSheet().Paste();
//   ExcelApp.CutCopyMode = false;
//   ExcelApp.Cells.Select();
//   ExcelApp.Selection().Rows.AutoFit();
//   ExcelApp.Selection().Columns.AutoFit();
//   ExcelApp.Range("A1").Select();
//   ExcelApp.Application().Visible = true;
//   askCloseExcel(ExcelApp, ExcelBook);                    // "Закрыть EXCEL?" (platform/export)
//
// Handles (ExcelApplication, ExcelWorkbook, ExcelWorksheet) share what they
// refer to, as automation objects do; a default-constructed handle is
// unassigned. Ranges and their properties are views into an open workbook,
// used within the statement or builder that obtained them.
//
// What differs from Excel: nothing is shown while the workbook is built;
// Visible saves every workbook of the application under a unique name in the
// private output folder and opens it (output_folder.h), or opens the file a
// workbook was saved as with SaveAs; changes made after that stay in memory.
// No alert is ever shown, so DisplayAlerts only records its value, and there
// are no workbook events, so EnableEvents does too.

#include "platform/office/cell_ref.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace office {

class Workbook;
class Worksheet;
class ExcelSession;
class ExcelRange;
class ExcelWorkbook;
class ExcelWorksheet;

// What a range property acts on.
struct RangeTarget {
    ExcelSession* session = nullptr;
    Worksheet* sheet = nullptr;
    Area area;
};

namespace excel {

// Range.Value (and the range itself): a text is stored as typed into Excel
// (see CellInput), a number or date as such; every cell of the range gets it.
class ValueProperty {
public:
    explicit ValueProperty(const RangeTarget& t) : t_(t) {}
    ValueProperty& operator=(const QString& text);
    ValueProperty& operator=(const char* utf8) { return *this = QString::fromUtf8(utf8); }
    ValueProperty& operator=(int number) { return *this = double(number); }
    ValueProperty& operator=(qint64 number) { return *this = double(number); }
    ValueProperty& operator=(double number);
    ValueProperty& operator=(const QDate& date);
    ValueProperty& operator=(const ValueProperty&) = delete;
    // The top left cell's value: double, QString, QDate or bool; invalid when empty.
    operator QVariant() const;

private:
    RangeTarget t_;
};

// Range.FormulaR1C1: written in R1C1 notation, relative to each cell.
class FormulaR1C1Property {
public:
    explicit FormulaR1C1Property(const RangeTarget& t) : t_(t) {}
    FormulaR1C1Property& operator=(const QString& r1c1);
    FormulaR1C1Property& operator=(const char* r1c1) { return *this = QString::fromUtf8(r1c1); }
    FormulaR1C1Property& operator=(const FormulaR1C1Property&) = delete;

private:
    RangeTarget t_;
};

// Borders.LineStyle: 7 (and 1, continuous) draw thin lines on every edge of
// every cell of the range; -4142 (none) removes them.
class LineStyleProperty {
public:
    explicit LineStyleProperty(const RangeTarget& t) : t_(t) {}
    LineStyleProperty& operator=(int style);
    LineStyleProperty& operator=(const LineStyleProperty&) = delete;

private:
    RangeTarget t_;
};

class Borders {
public:
    explicit Borders(const RangeTarget& t) : LineStyle(t) {}
    LineStyleProperty LineStyle;
};

class BoldProperty {
public:
    explicit BoldProperty(const RangeTarget& t) : t_(t) {}
    BoldProperty& operator=(bool bold);
    BoldProperty& operator=(const BoldProperty&) = delete;
    operator bool() const;  // of the top left cell

private:
    RangeTarget t_;
};

// Font.Color and Interior.Color: Excel's colour number, red + green * 256 +
// blue * 65536 (the byte above, as in -16776961 for red, is ignored).
class ColorProperty {
public:
    enum class Of { Font, Interior };
    ColorProperty(const RangeTarget& t, Of of) : t_(t), of_(of) {}
    ColorProperty& operator=(long long color);
    ColorProperty& operator=(const ColorProperty&) = delete;

private:
    RangeTarget t_;
    Of of_;
};

class Font {
public:
    explicit Font(const RangeTarget& t) : Bold(t), Color(t, ColorProperty::Of::Font) {}
    BoldProperty Bold;
    ColorProperty Color;
};

class Interior {
public:
    explicit Interior(const RangeTarget& t) : Color(t, ColorProperty::Of::Interior) {}
    ColorProperty Color;
};

// Range.ColumnWidth, in characters of the standard font.
class ColumnWidthProperty {
public:
    explicit ColumnWidthProperty(const RangeTarget& t) : t_(t) {}
    ColumnWidthProperty& operator=(double width);
    ColumnWidthProperty& operator=(const ColumnWidthProperty&) = delete;
    operator double() const;  // of the first column

private:
    RangeTarget t_;
};

// Range.NumberFormat, a format code in Excel's notation ("0.00"); it sets
// how every cell of the range shows its number.
class NumberFormatProperty {
public:
    explicit NumberFormatProperty(const RangeTarget& t) : t_(t) {}
    NumberFormatProperty& operator=(const char* code);
    NumberFormatProperty& operator=(const NumberFormatProperty&) = delete;

private:
    RangeTarget t_;
};

// Range.Rows and Range.Columns: AutoFit estimates heights and widths from
// the texts of the range's cells (merged cells do not count).
class RowsOfRange {
public:
    explicit RowsOfRange(const RangeTarget& t) : t_(t) {}
    void AutoFit();

private:
    RangeTarget t_;
};

class ColumnsOfRange {
public:
    explicit ColumnsOfRange(const RangeTarget& t) : t_(t) {}
    void AutoFit();

private:
    RangeTarget t_;
};

// Application.Cells: Cells(row, column) on the active sheet; Cells.Select()
// selects the whole sheet.
//
// The proxies of a handle (Cells, WorkBooks, the flags) refer to the handle's
// own fields, so assigning the handle re-targets them.
class CellsOfSheet {
public:
    CellsOfSheet(const std::shared_ptr<ExcelSession>* session, Worksheet* const* sheet)
        : session_(session), sheet_(sheet)
    {}
    ExcelRange operator()(int row, int column) const;
    void Select() const;

private:
    Worksheet& sheet() const;
    const std::shared_ptr<ExcelSession>* session_;
    Worksheet* const* sheet_;  // nullptr: the active sheet at the time of the call
};

class WorkBooks {
public:
    explicit WorkBooks(const std::shared_ptr<ExcelSession>* session) : session_(session) {}
    // A new workbook from a template; it becomes the active workbook.
    ExcelWorkbook Add(const QString& templatePath) const;
    // A new empty workbook (one sheet, "Лист1").
    ExcelWorkbook Add() const;

private:
    const std::shared_ptr<ExcelSession>* session_;
};

// A setting of the application: EnableEvents, DisplayAlerts, Visible, CutCopyMode.
class ApplicationFlag {
public:
    enum class Which { EnableEvents, DisplayAlerts, Visible, CutCopyMode };
    ApplicationFlag(const std::shared_ptr<ExcelSession>* session, Which which) : session_(session), which_(which) {}
    ApplicationFlag& operator=(bool on);
    ApplicationFlag& operator=(const ApplicationFlag&) = delete;
    operator bool() const;

private:
    const std::shared_ptr<ExcelSession>* session_;
    Which which_;
};

}  // namespace excel

// A block of cells of one sheet; assigning to it writes its Value.
class ExcelRange {
public:
    explicit ExcelRange(const RangeTarget& t)
        : Value(t), FormulaR1C1(t), Borders(t), Font(t), Interior(t), ColumnWidth(t), NumberFormat(t), Rows(t), Columns(t), t_(t)
    {}
    ExcelRange(const ExcelRange& other) : ExcelRange(other.t_) {}
    ExcelRange& operator=(const ExcelRange&) = delete;
    template <typename V>
    ExcelRange& operator=(const V& value)
    {
        Value = value;
        return *this;
    }

    excel::ValueProperty Value;
    excel::FormulaR1C1Property FormulaR1C1;
    excel::Borders Borders;
    excel::Font Font;
    excel::Interior Interior;
    excel::ColumnWidthProperty ColumnWidth;
    excel::NumberFormatProperty NumberFormat;
    excel::RowsOfRange Rows;
    excel::ColumnsOfRange Columns;

    // The top left cell as it shows ("2,5", "01.02.2010"), and its formula in
    // A1 notation ("=SUM(C5:C9)", empty when it holds none).
    QString Text() const;
    QString Formula() const;

    void Select() const;
    // Keeps the cells for a paste; the application is in copy mode until
    // CutCopyMode is set to false.
    void Copy() const;
    void Copy(const ExcelRange& destination) const;
    // Whole rows only: inserts the copied rows here when the application is
    // in copy mode with whole rows, else as many empty rows as the range has;
    // the rows below move down.
    void Insert() const;
    // Merges the range into one cell; only the top left value stays.
    void Merge() const;

    const Area& area() const { return t_.area; }
    Worksheet& sheet() const { return *t_.sheet; }

private:
    RangeTarget t_;
};

class ExcelWorksheet {
public:
    ExcelWorksheet() = default;
    ExcelWorksheet(std::shared_ptr<ExcelSession> session, std::shared_ptr<Workbook> book, Worksheet* sheet);
    ExcelWorksheet(const ExcelWorksheet& o) : ExcelWorksheet(o.session_, o.book_, o.sheet_) {}
    ExcelWorksheet& operator=(const ExcelWorksheet& o);

private:
    std::shared_ptr<ExcelSession> session_;
    std::shared_ptr<Workbook> book_;
    Worksheet* sheet_ = nullptr;

public:
    excel::CellsOfSheet Cells{&session_, &sheet_};

    // Makes the sheet the active sheet of the active workbook.
    void Activate() const;
    QString Name() const;
    ExcelRange Range(const QString& address) const;
    ExcelRange Range(const ExcelRange& first, const ExcelRange& last) const;
    ExcelRange Rows(int row) const;
    ExcelRange Columns(int column) const;
    // Pastes the copied cells at the sheet's selection.
    void Paste() const;
    // PageSetup with Zoom off, FitToPagesWide = pages and FitToPagesTall
    // false: printed `pages` pages wide, as many down as the rows need.
    void FitToPagesWide(int pages) const;

    explicit operator bool() const { return sheet_ != nullptr; }

private:
    Worksheet& sheet() const;
};

class ExcelWorkbook {
public:
    ExcelWorkbook() = default;
    ExcelWorkbook(std::shared_ptr<ExcelSession> session, std::shared_ptr<Workbook> book);

    // The sheet of that name (case ignored); an OfficeError naming it when
    // the workbook has none. WorkSheets is the same collection.
    ExcelWorksheet Sheets(const QString& name) const;
    ExcelWorksheet WorkSheets(const QString& name) const { return Sheets(name); }
    // The sheet at a position counted from 1.
    ExcelWorksheet Sheets(int index) const;
    ExcelWorksheet ActiveSheet() const;
    // Writes the workbook as an .xlsx file under that name, replacing a file
    // of that name; the file is not opened. Visible then opens that file.
    void SaveAs(const QString& path) const;

    explicit operator bool() const { return book_ != nullptr; }
    Workbook& workbook() const;

private:
    std::shared_ptr<ExcelSession> session_;
    std::shared_ptr<Workbook> book_;
};

// Application: one "Excel instance" with its workbooks.
class ExcelApplication {
public:
    ExcelApplication() = default;
    // A new application, as creating "Excel.Application" starts a new
    // instance; an earlier one keeps its workbooks.
    static ExcelApplication Create();
    ExcelApplication(const ExcelApplication& o) : session_(o.session_) {}
    ExcelApplication& operator=(const ExcelApplication& o);

    // The same application, for the calls written as ExcelApp.Application...
    ExcelApplication Application() const { return *this; }

private:
    std::shared_ptr<ExcelSession> session_;
    static constexpr Worksheet* const* kActiveSheet = nullptr;

public:
    excel::ApplicationFlag EnableEvents{&session_, excel::ApplicationFlag::Which::EnableEvents};
    excel::ApplicationFlag DisplayAlerts{&session_, excel::ApplicationFlag::Which::DisplayAlerts};
    // True saves and opens every workbook not shown yet.
    excel::ApplicationFlag Visible{&session_, excel::ApplicationFlag::Which::Visible};
    // False ends copy mode (forgets the copied cells).
    excel::ApplicationFlag CutCopyMode{&session_, excel::ApplicationFlag::Which::CutCopyMode};
    excel::WorkBooks WorkBooks{&session_};
    excel::CellsOfSheet Cells{&session_, kActiveSheet};

    ExcelWorkbook ActiveWorkbook() const;
    ExcelWorksheet ActiveSheet() const;
    ExcelWorksheet Sheets(const QString& name) const { return ActiveWorkbook().Sheets(name); }
    ExcelWorksheet WorkSheets(const QString& name) const { return Sheets(name); }
    ExcelRange Range(const QString& address) const { return ActiveSheet().Range(address); }
    ExcelRange Range(const ExcelRange& first, const ExcelRange& last) const;
    ExcelRange Rows(int row) const { return ActiveSheet().Rows(row); }
    ExcelRange Columns(int column) const { return ActiveSheet().Columns(column); }
    ExcelRange Selection() const;
    // The top left cell of the selection.
    ExcelRange ActiveCell() const;
    // Releases the workbooks; files already written stay.
    void Quit();

    explicit operator bool() const { return session_ != nullptr; }

private:
    ExcelSession& session() const;
};

}  // namespace office

// The shared variables of the register.
extern office::ExcelApplication ExcelApp;
extern office::ExcelWorkbook ExcelBook;
