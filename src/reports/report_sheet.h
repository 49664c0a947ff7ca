#pragma once

#include <QString>

// The workbook of a report run, in ExcelApp and ExcelBook: how it is
// opened and how its sheet is finished.
namespace reports {

// A report template lies in the program's folder, whatever the current
// directory: "<folder>/<name>.xltx".
QString reportTemplatePath(const QString& name);

// A new Excel instance in ExcelApp with events and alerts off, and in
// ExcelBook a new workbook made from the report template of that name.
void openReportTemplate(const QString& name);
// The same with a new empty workbook.
void openEmptyWorkbook();

// Thin lines (border line style 7) on every cell of the block.
void frameBlock(int top, int left, int bottom, int right);

enum class Fit { Rows, RowsAndColumns };
// Selects the whole sheet and fits its rows (and columns) to their texts.
void fitCells(Fit fit);

// The cursor to A1, the workbook shown, then "Закрыть EXCEL?".
void showWorkbook();

}  // namespace reports
