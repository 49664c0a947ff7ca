/*
 * Nothing changes unless the answer is OK; an unassigned application is not asked to quit, but
 * both handles are still reset.
 */
#include "platform/export/excel_question.h"

#include "platform/ui/message_box.h"

bool askCloseExcel(office::ExcelApplication& app, office::ExcelWorkbook& book, const QString& question)
{
    if (ui::messageBox(question, ui::MsgKind::Information, ui::mbOK) != ui::MsgResult::OK)
        return false;
    if (app)
        app.Quit();
    app = office::ExcelApplication();
    book = office::ExcelWorkbook();
    return true;
}
