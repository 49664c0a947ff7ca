#pragma once

#include "platform/office/excel.h"

#include <QString>

// The end of every Excel builder: asks `question` (information icon, one OK
// button) through the message service; OK quits the application and
// unassigns both handles; closing the box otherwise keeps them, so the user
// goes on working with the workbook. Returns whether it quit.
bool askCloseExcel(office::ExcelApplication& app, office::ExcelWorkbook& book,
                   const QString& question = QStringLiteral("Закрыть EXCEL?"));
