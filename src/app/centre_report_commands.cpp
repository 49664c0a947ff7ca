// The commands of the menu "Отчеты" for the investigations, the
// vaccinations and the two centres: the investigation lists ask for the
// kind of investigation in the chooser, the others for their period.
#include "app/main_window.h"

#include "data/data_module.h"
#include "reports/book_chooser.h"
#include "reports/centre_lists.h"
#include "reports/coinfection_lists.h"
#include "reports/hepatitis_monitoring.h"
#include "reports/investigation_lists.h"
#include "reports/vaccination_list.h"

#include <QAction>

// "Лабораторные исследования".
void TForm1::N50Click()
{
    reports::runChosenFromBook({50, &dmV->DataSource53, QStringLiteral("N_LISSL")},
                               menuItem(QStringLiteral("N50"))->text(),
                               [](const QString& key) { reports::Otchet_LAB(key); });
}

// "Дополнительные исследования".
void TForm1::N57Click()
{
    reports::runChosenFromBook({21, &dmV->DataSource61, QStringLiteral("N_ISSL")},
                               menuItem(QStringLiteral("N57"))->text(),
                               [](const QString& key) { reports::Otchet_D_ISSL(key); });
}

// "Вакцинация": every patient vaccinated in a period.
void TForm1::N59Click()
{
    reports::Vakcina(QStringLiteral("0"));
}

// "Гепатоцентр" > "Мониторинг".
void TForm1::N110Click()
{
    reports::hepatitisMonitoring();
}

// "Гепатоцентр" > "По гепатослужбе".
void TForm1::N211Click()
{
    reports::hepatitisCentreLists();
}

// "СПИД-центр" > "Состоящие на учете по ВИЧ".
void TForm1::N213Click()
{
    reports::hivCentreLists();
}

// "СПИД-центр" > "Отчеты ВИЧ+гепатит".
void TForm1::N78Click()
{
    reports::coinfectionLists();
}
