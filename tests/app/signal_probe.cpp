// The program body as `reg` runs it, with the login prompt answered and a
// user's work acted out, so that a test can send the program a signal
// while someone is at work in it:
//   register_signal_probe USER
// Once connected it opens patient 1's card over the patient list, changes
// the patient's phone number without saving it, leaves an applied change in
// the session's transaction for the closing commit, and prints "ready".
//   register_signal_probe USER view
// Once connected it shows a workbook as every report does, through the
// desktop's viewer (whatever "soffice" the PATH finds), and then closes its
// main window, which ends the program while the viewer still runs.

#include "app/main_window.h"
#include "app/program.h"
#include "data/data_module.h"
#include "platform/office/excel.h"
#include "platform/ui/modal.h"
#include "register/patient_list.h"
#include "reports/report_sheet.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

namespace {

QString user;
bool view = false;

void changePhoneUnsaved()
{
    db::Query& patient = dmV->IBQuery1;
    patient.edit();
    patient.fieldByName(QStringLiteral("FONE")).setAsString(QStringLiteral("не сохранено"));
    patient.post();
    dmV->IBSQL1.setSql(QStringLiteral("insert into SP_RAION (COD_RAION, NAME) values (901, 'Заречный')"));
    dmV->IBSQL1.execQuery();
    std::puts("ready");
    std::fflush(stdout);
}

void openCard()
{
    QTimer::singleShot(0, &changePhoneUnsaved);  // runs inside the card's loop
    Form3->IBQuery2.open();
    Form3->IBQuery2.locate(QStringLiteral("NOM"), {1});
    Form3->BitBtn3Click();
}

void openList()
{
    QTimer::singleShot(0, &openCard);  // runs inside the list's loop
    Form1->N5Click();
}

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
    QTimer::singleShot(0, view ? &showWorkbookAndQuit : &openList);  // once the session is up
    return QDialog::Accepted;
}

}  // namespace

int main(int argc, char** argv)
{
    user = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("SYSDBA");
    view = argc > 2 && QByteArray(argv[2]) == "view";
    ui::setModalService(&showModal);
    return runProgram(argc, argv);
}
