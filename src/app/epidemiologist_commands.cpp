// The epidemiologist's reports of the menu "Отчеты" > "Отчеты эпидемиолога".
// Each command sets the chooser's mode to its item's number, by which the
// chooser offers the registration contingents, the diseases or both, and
// runs its report with the key chosen.
#include "app/main_window.h"

#include "reports/report_inputs.h"
#include "statforms/epid_detection.h"
#include "statforms/state_monitoring.h"

void TForm1::N96Click()
{
    reports::runChosen(96, QStringLiteral("Контингент учета"), statforms::Epid_Vyyavlenie);
}

// The detection report's mode, so the chooser offers the contingents too.
void TForm1::N106Click()
{
    reports::runChosen(96, QStringLiteral("Контингент учета"), statforms::Epid_Zarazhenie);
}

void TForm1::N107Click()
{
    reports::runChosen(107, QStringLiteral("Мониторинг состояния"), statforms::Monitoring_Sost);
}
