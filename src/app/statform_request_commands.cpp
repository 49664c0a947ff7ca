// The statistical forms started from the drug and dispensary menus: the
// drug request to the national health project and the dispensary summaries
// by district of the HIV and hepatitis patients.
#include "app/main_window.h"

#include "statforms/dispensary_summary.h"
#include "statforms/drug_request.h"

// "Учет лекарств" > "Запланированные" > "Заявка в проект "Здоровье"".
void TForm1::N71Click()
{
    statforms::Zayavka_NP();
}

// "СПИД-центр" > "Диспансеризация" > "Сведения о диспансеризации (ВИЧ)".
void TForm1::N68Click()
{
    statforms::Otchet_Dispans(1);
}

// "Гепатоцентр" > "Диспансеризация" > "Сведения о диспансеризации (гепатит)".
void TForm1::N70Click()
{
    statforms::Otchet_Dispans(2);
}
