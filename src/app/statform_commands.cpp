// The statistical form of the HIV centre's menu.
#include "app/main_window.h"

#include "statforms/f61_form.h"

// "СПИД-центр" > "Отчеты по ВИЧ (ф.61)".
void TForm1::N62Click()
{
    statforms::Otchet_VICh_F61();
}
