// The commands of the menu "Работа ЛПУ" and the unloads of the menus
// "Пациенты" and "Сервис".
#include "app/main_window.h"

#include "reports/clinic_work.h"
#include "reports/unloads.h"

#include <QCoreApplication>

// "Журнал обращений" (also the toolbar button).
void TForm1::N310Click()
{
    reports::visitJournal();
}

// "По МКБ группам".
void TForm1::N410Click()
{
    reports::icdCrossTable();
}

// "Несколько диагнозов".
void TForm1::N72Click()
{
    reports::severalDiagnoses();
}

// "Не явившиеся на прием".
void TForm1::N61Click()
{
    reports::noShowList();
}

// "Без диагноза".
void TForm1::N123Click()
{
    reports::withoutDiagnosis();
}

// "Сервис" > "Выгрузка файлов для рассылки": into the program's folder, or
// the user's documents when the program may not write there.
void TForm1::N26Click()
{
    reports::mailingUnload(reports::mailingFolder(QCoreApplication::applicationDirPath()));
}

// "Пациенты" > "Выгрузить вновь поступивших".
void TForm1::N116Click()
{
    reports::newlyAdmitted();
}
