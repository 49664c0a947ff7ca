// The epidemiologist's reports of the menu "Отчеты" > "Отчеты эпидемиолога".
// Each command sets the chooser's mode to its item's number, by which the
// chooser offers the registration contingents, the diseases or both, and
// runs its report with the key chosen.
#include "app/main_window.h"

#include "reports/report_inputs.h"
#include "statforms/epid_detection.h"
#include "statforms/epid_person_reports.h"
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

void TForm1::N108Click()
{
    reports::runChosen(108, QStringLiteral("Эпидотчет по гражданству"), statforms::Epid_Otchet1_Grazhd);
}

void TForm1::N109Click()
{
    reports::runChosen(109, QStringLiteral("Эпидотчет по стране проживания"), statforms::Epid_Otchet2_Adres);
}

void TForm1::N113Click()
{
    reports::runChosen(113, QStringLiteral("Эпидотчет по образованию"), statforms::Epid_Otchet3_Obraz);
}

void TForm1::N114Click()
{
    reports::runChosen(114, QStringLiteral("Эпидотчет по соц.положению"), statforms::Epid_Otchet4_SocPol);
}

void TForm1::N115Click()
{
    reports::runChosen(115, QStringLiteral("Эпидотчет по семейному положению"), statforms::Epid_Otchet5_SemPol);
}

void TForm1::N117Click()
{
    reports::runChosen(117, QStringLiteral("Эпидотчет по беременным"), statforms::Epid_Otchet6_Berem);
}

void TForm1::N118Click()
{
    reports::runChosen(118, QStringLiteral("Эпидотчет по контактным"), statforms::Epid_Otchet7_Kontakt);
}

void TForm1::N120Click()
{
    reports::runChosen(120, QStringLiteral("Эпидотчет по контингентам учета"), statforms::Epid_Otchet8_Kontingent);
}

// The second "Отчет по выявлению" of the menu.
void TForm1::N121Click()
{
    reports::runChosen(121, QStringLiteral("Эпидотчет по выявлению"), statforms::Epid_Otchet9_Vyyavl);
}

// The chooser offers a disease beside the contingent; the report runs on the
// contingent alone, and without a disease it finds no course records.
void TForm1::N122Click()
{
    reports::runChosen(122, QStringLiteral("Контингент учёта"), statforms::Epid_Otchet10_Dinamika);
}
