// The program body as `reg` runs it, with the login prompt answered: once
// connected it shows a workbook as every report does, through the
// desktop's viewer (whatever "soffice" the PATH finds), and then closes its
// main window, which ends the program while the viewer still runs:
//   register_viewer_probe USER

#include "app/main_window.h"
#include "app/program.h"
#include "platform/ui/modal.h"
#include "reports/report_sheet.h"
#include "platform/office/excel.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

QString user;

void showWorkbookAndQuit()
{
    reports::openEmptyWorkbook();
    ExcelApp.Application().Visible = true;
    Form1->N4Click();
}

// Answers the login prompt; every other form is shown as the program shows it.
int showModal(QDialog& dialog)
{
    if (dialog.objectName() != QLatin1String("LoginDialog"))
        return dialog.exec();
    dialog.findChild<QLineEdit*>(QStringLiteral("UserName"))->setText(user);
    dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("any"));
    QTimer::singleShot(0, &showWorkbookAndQuit);  // once the session is up
    return QDialog::Accepted;
}

}  // namespace

int main(int argc, char** argv)
{
    user = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("SYSDBA");
    ui::setModalService(&showModal);
    return runProgram(argc, argv);
}
