// The dispensary commands of the submenus "Диспансеризация" of the two
// centres ("1" HIV, "2" hepatitis), and the lists of the dead and of the
// movement of the dispensary group.
#include "app/main_window.h"

#include "reports/deaths_lists.h"
#include "reports/dispensary_lists.h"
#include "reports/group_movement.h"
#include "reports/register_lists.h"

namespace {

const QString kHiv = QStringLiteral("1");
const QString kHepatitis = QStringLiteral("2");

}  // namespace

// "Гепатоцентр" > "Диспансеризация".
void TForm1::N39Click()
{
    reports::hepatitisRegisterList();
}

void TForm1::N66Click()
{
    reports::Disp_Neyav(kHepatitis);
}

void TForm1::N73Click()
{
    reports::Disp_plan(kHepatitis);
}

void TForm1::N74Click()
{
    reports::Disp_proshli(kHepatitis);
}

void TForm1::N75Click()
{
    reports::Disp_NeProshli(kHepatitis);
}

// "СПИД-центр" > "Диспансеризация".
void TForm1::N67Click()
{
    reports::hivRegisterList();
}

void TForm1::N102Click()
{
    reports::Disp_Neyav(kHiv);
}

void TForm1::N103Click()
{
    reports::Disp_plan(kHiv);
}

void TForm1::N104Click()
{
    reports::Disp_proshli(kHiv);
}

void TForm1::N105Click()
{
    reports::Disp_NeProshli(kHiv);
}

// "Отчеты эпидемиолога" > "Движение дисп. группы".
void TForm1::N77Click()
{
    reports::groupMovement();
}

// "Отчеты эпидемиолога" > "Умершие".
void TForm1::N76Click()
{
    reports::deathsInPeriod();
}

// "Работа ЛПУ" > "Умершие (все)".
void TForm1::N119Click()
{
    reports::allDeaths();
}
