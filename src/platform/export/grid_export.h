#pragma once

#include "platform/office/excel.h"

#include <QString>

namespace ui {
class TDBGridEh;
}

// The main window's TO_Exel: copies a data grid into a new workbook, the
// way every "Выгрузка в Excel" of the register does it. Row 1 holds the
// titles of the visible columns (bordered, bold), each record one row below
// with what the grid shows in each cell; a hidden column leaves its Excel
// column empty, so the columns keep the grid's positions. The workbook is
// fitted, shown, and the user is asked `question`; OK releases it and
// unassigns `app` and `book`. The grid's dataset stands on its last record
// afterwards. The query builder passes its own references and question;
// everyone else uses the shared ExcelApp and ExcelBook.
void TO_Exel(ui::TDBGridEh& grid);
void TO_Exel(ui::TDBGridEh& grid, office::ExcelApplication& app, office::ExcelWorkbook& book, const QString& question);
