/*
 * Fills Excel templates with a patient's laboratory results for one study date. Both entry points
 * run the same sequence on the shared ExcelApp: start a workbook, write the patient header, write
 * the study date, then the results if that date is usable, and finally show the workbook. The
 * blood test places results through a fixed table of cells, while the other methods get a list
 * that grows downwards. The results come through shared objects of dmV, which are closed before
 * and after use.
 */
#include "documents/lab_sheets.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/patient_form_cells.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/export/excel_question.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "platform/text/formats.h"
#include "platform/ui/message_box.h"
#include "settings/shared_settings.h"

#include <QDate>
#include <QScopeGuard>
#include <optional>

namespace documents {

namespace {

// Where the general blood test's form holds the result of each indicator.
struct IndicatorCell {
    int indicator;  // N_PRLAB
    int row;
    int column;
};
// The order follows the rows of the form, not the indicator numbers: 5 stands in row 25, above 4
// in row 27. An indicator missing here, such as 7, is read from the database but not printed.
constexpr IndicatorCell kBloodTestCells[] = {
    {1, 18, 20},  {2, 20, 20},  {3, 22, 20},  {5, 25, 20},  {4, 27, 20},  {9, 29, 20}, {10, 31, 20}, {12, 33, 20},
    {13, 35, 20}, {14, 37, 20}, {15, 39, 20}, {16, 41, 20}, {17, 43, 20}, {6, 47, 20}, {19, 50, 26}, {11, 55, 22},
};
constexpr int kBloodTest = 1;

// The rows of the other methods' table, and its columns.
constexpr int kFirstResultRow = 18;
constexpr int kNameColumn = 1;
constexpr int kResultColumn = 22;
constexpr int kUnitColumn = 32;
constexpr int kNormColumn = 40;

// Where the header of one form differs from the other's.
struct SheetHeader {
    // The two templates differ only in these columns as far as the shared header goes; the rows
    // and the remaining cells are the same, which lets one writePatient serve both.
    int dateColumn;  // of the study date, in row 9
    int uidColumn;   // of the epidemiological number, in row 14
};
constexpr SheetHeader kBloodTestHeader{23, 33};
constexpr SheetHeader kResultListHeader{22, 32};

// Gives empty text for a closed dataset, an empty one or a column the dataset does not have, so
// the header can be written without checks at each cell.
QString fieldText(db::Query& dataset, const char* field)
{
    db::Field* f = dataset.active() && !dataset.isEmpty() ? dataset.findField(QString::fromUtf8(field)) : nullptr;
    return f ? f->asString() : QString();
}

// Has to run before any other step, since they all write through ExcelApp. Adding a workbook from
// a template creates a new, unsaved book and leaves the template file as it is.
void startWorkbook(const QString& templatePath)
{
    ExcelApp = office::ExcelApplication::Create();
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
    ExcelBook = ExcelApp.WorkBooks.Add(templatePath);
}

void writePatient(db::Query& patient, const SheetHeader& header)
{
    ExcelApp.Cells(2, 1) = InstitutionName;
    ExcelApp.Cells(11, 9) = fieldText(patient, "FAM") + QLatin1Char(' ') + fieldText(patient, "IMJA") +
                            QLatin1Char(' ') + fieldText(patient, "OTCH");
    // fieldByName is reached only when there is a row to read; otherwise the birth date stays
    // null.
    const QDate birth =
        patient.active() && !patient.isEmpty() ? patient.fieldByName(QStringLiteral("VOZR")).asDate() : QDate();
    // AgeYears is shared state, so printing a sheet also changes the age other code sees.
    AgeYears = uint16_t(text::wholeYears(birth, QDate::currentDate()));
    ExcelApp.Cells(12, 9) = int(AgeYears);
    ExcelApp.Cells(14, 8) = asCode(fieldText(patient, "NOM_POL"));
    ExcelApp.Cells(14, header.uidColumn) = fieldText(patient, "UID");
}

// The study date of the selected column, written into the header; none
// (after "Неверная дата" for a column that is not a date) when the sheet
// gets no results.
std::optional<QDate> writeStudyDate(const SelectedStudy& study, const SheetHeader& header)
{
    // Without results in the pivot the sheet ends here silently; the warning is kept for a
    // selected title that does not parse.
    if (!study.pivotHasRows)
        return std::nullopt;
    const std::optional<QDate> date = text::parseDate(study.dateText);
    if (!date) {
        ui::messageBox(QStringLiteral("Неверная дата"), ui::MsgKind::Warning);
        return std::nullopt;
    }
    // The cell gets the column title as it stands, while the parsed date goes back to the caller
    // for the query.
    ExcelApp.Cells(9, header.dateColumn) = study.dateText;
    return date;
}

void showWorkbook()
{
    ExcelApp.Application().Visible = true;
    askCloseExcel(ExcelApp, ExcelBook);
}

// The rows are matched to cells by indicator number, so a result missing from the database leaves
// its cell as the template has it. If an indicator has two rows for the date, both go to the same
// cell and the one read last remains.
void writeBloodTest(const QVariant& nom, const QDate& date)
{
    db::Query& results = dmV->IBQuery99;
    // The guard closes the shared query on every way out, including an exception from Excel in the
    // middle of the loop. The close below is for a query that somebody else left open, before its
    // SQL is replaced.
    const auto closeResults = qScopeGuard([&results] { results.close(); });
    results.close();
    results.setSql(QStringList{QStringLiteral("select N_PRLAB, RESULT from LAB_ISSL_BOL"),
                               QStringLiteral("where NOM = :nom and N_LISSL = :n_lissl and DATE_ISSLED = :date"),
                               QStringLiteral("order by N_PRLAB")});
    results.paramByName(QStringLiteral("nom")).setValue(nom);
    results.paramByName(QStringLiteral("n_lissl")).setAsInteger(kBloodTest);
    results.paramByName(QStringLiteral("date")).setAsDate(date);
    results.open();
    for (results.first(); !results.eof(); results.next()) {
        const qint64 indicator = results.fieldByName(QStringLiteral("N_PRLAB")).asInteger();
        for (const IndicatorCell& cell : kBloodTestCells) {
            if (cell.indicator == indicator)
                ExcelApp.Cells(cell.row, cell.column) =
                    asCode(results.fieldByName(QStringLiteral("RESULT")).asString());
        }
    }
}

// The table of results and the closing lines below it.
void writeResultList(const QVariant& nom, const QDate& date)
{
    db::Statement& results = dmV->IBSQL1;
    const auto closeResults = qScopeGuard([&results] { results.close(); });
    results.close();
    results.setSql(QStringList{QStringLiteral("select b.RESULT, p.NAME, p.ED_IZM, p.NORMA from LAB_ISSL_BOL b"),
                               QStringLiteral("join SP_PRIZ_LAB_ISSL p on p.N_PRLAB = b.N_PRLAB"),
                               QStringLiteral("where b.NOM = :nom and b.N_LISSL = :n_lissl and b.DATE_ISSLED = :date"),
                               QStringLiteral("order by b.N_ISBOL")});
    results.paramByName(QStringLiteral("nom")).setValue(nom);
    // The method comes from the same current row of IBQuery53 that gave the sheet its title, so
    // that row must not move in between.
    results.paramByName(QStringLiteral("n_lissl")).setValue(data::currentValue(dmV->IBQuery53, "N_LISSL"));
    results.paramByName(QStringLiteral("date")).setAsDate(date);
    int row = kFirstResultRow;
    for (results.execQuery(); !results.eof(); results.next()) {
        const QString result = results.fieldByName(QStringLiteral("RESULT")).asString();
        // Skipped before the row is advanced, so an empty result leaves no gap in the table.
        if (result.isEmpty())
            continue;
        ExcelApp.Cells(row, kNameColumn) = results.fieldByName(QStringLiteral("NAME")).asString();
        ExcelApp.Cells(row, kResultColumn) = asCode(result);
        ExcelApp.Cells(row, kUnitColumn) = results.fieldByName(QStringLiteral("ED_IZM")).asString();
        ExcelApp.Cells(row, kNormColumn) = results.fieldByName(QStringLiteral("NORMA")).asString();
        ++row;
    }
    // row is already one past the last line written. With three results, rows 18 to 20 are filled,
    // row is 21, the border covers 18 to 20 and the closing lines go to row 23.
    ExcelApp.Range(ExcelApp.Cells(kFirstResultRow, 1), ExcelApp.Cells(row - 1, kNormColumn)).Select();
    ExcelApp.Selection().Borders.LineStyle = 7;
    ExcelApp.Cells(row + 2, kNameColumn) = QStringLiteral("Дата выдачи _________");
    ExcelApp.Cells(row + 2, kResultColumn) = QStringLiteral("Подпись __________");
}

}  // namespace

void TO_Excel_Analiz01(const QString& templatePath, db::Query& patient, const SelectedStudy& study)
{
    startWorkbook(templatePath);
    writePatient(patient, kBloodTestHeader);
    if (const std::optional<QDate> date = writeStudyDate(study, kBloodTestHeader))
        writeBloodTest(data::currentValue(patient, "NOM"), *date);
    showWorkbook();
}

void TO_Excel_Analiz05(const QString& templatePath, db::Query& patient, const SelectedStudy& study)
{
    startWorkbook(templatePath);
    ExcelApp.Cells(8, 9) = data::currentValue(dmV->IBQuery53, "NAME").toString();
    writePatient(patient, kResultListHeader);
    if (const std::optional<QDate> date = writeStudyDate(study, kResultListHeader))
        writeResultList(data::currentValue(patient, "NOM"), *date);
    // Moves the selection off the table, which writeResultList selected to draw its borders.
    ExcelApp.Range(QStringLiteral("A1")).Select();
    showWorkbook();
}

}  // namespace documents
