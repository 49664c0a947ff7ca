/*
 * Writes a grid's records into a new Excel workbook: titles in row 1, records from row 2, grid
 * column i in sheet column i + 1. The full TO_Exel() creates the application, fills and formats
 * the sheet, shows it and then asks whether to close it; the short one calls it with ExcelApp and
 * ExcelBook. The walk moves the dataset's own current record and leaves it at the end.
 */
#include "platform/export/grid_export.h"

#include "platform/export/excel_question.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

namespace {

// The column writes its data: it is shown and its field is visible.
bool exportsData(ui::TDBGridEh& grid, int column)
{
    const db::Field* field = grid.fieldOf(grid.column(column));
    return grid.column(column).visible() && field && field->visible;
}

int boundColumnCount(ui::TDBGridEh& grid)
{
    int count = 0;
    for (int i = 0; i < grid.columnCount(); ++i) {
        if (grid.fieldOf(grid.column(i)))
            ++count;
    }
    return count;
}

void writeTitles(ui::TDBGridEh& grid, office::ExcelApplication& app)
{
    for (int i = 0; i < grid.columnCount(); ++i) {
        // A hidden column is skipped but keeps its place, leaving an empty sheet column.
        if (grid.column(i).visible())
            app.Cells(1, i + 1) = grid.column(i).title();
    }
    // Sheet columns count from 1, so a grid without columns still selects one cell.
    app.Range(app.Cells(1, 1), app.Cells(1, qMax(grid.columnCount(), 1))).Select();
    app.Selection().Borders.LineStyle = 7;
    app.Selection().Font.Bold = true;
}

// Walks the dataset from its first record; returns the row after the last.
int writeRecords(ui::TDBGridEh& grid, office::ExcelApplication& app)
{
    db::Query& records = *grid.dataSet();
    records.first();
    int row = 2;
    while (!records.eof()) {
        // recNo() counts from 1 and cellText() takes a row from 0: record 1 is row 0.
        const int record = records.recNo() - 1;
        for (int i = 0; i < grid.columnCount(); ++i) {
            if (exportsData(grid, i))
                app.Cells(row, i + 1) = grid.cellText(record, i);
        }
        records.next();
        ++row;
    }
    // Three records fill rows 2 to 4 and give 5; the caller subtracts one to find the last row.
    return row;
}

}  // namespace

void TO_Exel(ui::TDBGridEh& grid)
{
    TO_Exel(grid, ExcelApp, ExcelBook, QStringLiteral("Закрыть EXCEL?"));
}

void TO_Exel(ui::TDBGridEh& grid, office::ExcelApplication& app, office::ExcelWorkbook& book, const QString& question)
{
    app = office::ExcelApplication::Create();
    app.Application().EnableEvents = false;
    book = app.WorkBooks.Add();
    writeTitles(grid, app);
    const int row = writeRecords(grid, app);
    // An empty dataset still borders rows 1 and 2: the title row and one empty row.
    app.Range(app.Cells(2, 1), app.Cells(row - 1, qMax(boundColumnCount(grid), 1))).Select();
    app.Selection().Borders.LineStyle = 7;
    app.Cells.Select();
    app.Selection().Rows.AutoFit();
    app.Selection().Columns.AutoFit();
    app.Range("A1").Select();
    // Made visible before the question, so the user sees the finished sheet when deciding.
    app.Application().Visible = true;
    app.Application().DisplayAlerts = false;
    askCloseExcel(app, book, question);
}
