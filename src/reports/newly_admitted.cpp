/*
 * Asks for a period, runs one query over it and writes the rows into a new Excel workbook under a
 * bold heading line. Everything happens inside the function handed to runReport, which works on
 * the run's driving statement: opened first, then read forward to its end. The workbook is opened
 * only after the query has been opened successfully, so leaving the dialog creates no sheet.
 * Formatting follows the last row, because the frame needs the final row number.
 */
#include "reports/unloads.h"

#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"

namespace reports {

namespace {

constexpr int kLastColumn = 5;
constexpr int kProgressMaximum = 100;

// One row per visit of the period: a patient who came three times is
// listed three times.
const QString kAdmittedSql =
    QStringLiteral("Select k.nom,k.fam,k.imja,k.otch,k.vozr from karta k,hist_bol h Where k.nom=h.nom "
                   "and h.date_pos between :begin and :end Order by k.fam,k.imja,k.otch");

// Parallel to kColumns: entry i of both arrays describes sheet column i + 1, so a new column needs
// an entry in each and a larger kLastColumn.
const char* const kHeadings[kLastColumn] = {"Номер", "Фамилия", "Имя", "Отчество", "Дата рождения"};
const char* const kColumns[kLastColumn] = {"Nom", "Fam", "Imja", "Otch", "Vozr"};

}  // namespace

void newlyAdmitted()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        // Neither a left period nor an empty one ends the transaction.
        if (!askPeriod() || !run.openDriving(kAdmittedSql, {{QStringLiteral("begin"), PeriodBegin},
                                                            {QStringLiteral("end"), PeriodEnd}})) {
            run.keepTransaction();
            return;
        }
        openEmptyWorkbook();
        for (int column = 1; column <= kLastColumn; ++column)
            ExcelApp.Cells(1, column) = kHeadings[column - 1];
        showProgress(kProgressMaximum);
        db::Statement& rows = run.driving();
        // Row 1 holds the headings. After the loop, row is one past the last line written: three
        // visits fill rows 2 to 4 and leave 5, hence row - 1 for the frame.
        int row = 2;
        for (; !rows.eof(); rows.next(), ++row) {
            for (int column = 1; column <= kLastColumn; ++column)
                ExcelApp.Cells(row, column) = fieldText(rows, kColumns[column - 1]);
            stepProgress();
        }
        frameBlock(1, 1, row - 1, kLastColumn);  // and selects the table
        ExcelApp.Selection().Columns.AutoFit();
        // The selection moves to the heading line only after AutoFit, which works on the whole
        // table.
        ExcelApp.Range(ExcelApp.Cells(1, 1), ExcelApp.Cells(1, kLastColumn)).Select();
        ExcelApp.Selection().Font.Bold = true;
        showWorkbook();
    });
}

}  // namespace reports
