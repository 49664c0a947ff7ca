/*
 * Drives the one workbook held in ExcelApp and ExcelBook: open it, let the report fill it, frame
 * and fit the cells, then show it. Framing and fitting work through Excel's current selection, so
 * each of them moves it.
 */
#include "reports/report_sheet.h"

#include "platform/export/excel_question.h"
#include "platform/office/excel.h"

#include <QCoreApplication>

namespace reports {

namespace {

void startExcel()
{
    ExcelApp = office::ExcelApplication::Create();
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
}

}  // namespace

QString reportTemplatePath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".xltx");
}

void openReportTemplate(const QString& name)
{
    startExcel();
    // Add with a path creates a new workbook based on that file, so filling it leaves the template
    // unchanged.
    ExcelBook = ExcelApp.WorkBooks.Add(reportTemplatePath(name));
}

void openEmptyWorkbook()
{
    startExcel();
    ExcelBook = ExcelApp.WorkBooks.Add();
}

void frameBlock(int top, int left, int bottom, int right)
{
    // Both corners belong to the block: rows 6 to 8 and columns 1 to 20 make 60 framed cells.
    ExcelApp.Range(ExcelApp.Cells(top, left), ExcelApp.Cells(bottom, right)).Select();
    ExcelApp.Selection().Borders.LineStyle = 7;
}

void fitCells(Fit fit)
{
    ExcelApp.Cells.Select();
    ExcelApp.Selection().Rows.AutoFit();
    if (fit == Fit::RowsAndColumns)
        ExcelApp.Selection().Columns.AutoFit();
}

void showWorkbook()
{
    // Replaces the whole-sheet selection that fitCells leaves behind.
    ExcelApp.Range("A1").Select();
    ExcelApp.Application().Visible = true;
    askCloseExcel(ExcelApp, ExcelBook);
}

}  // namespace reports
