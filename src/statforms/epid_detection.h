#pragma once

#include <QString>

// The epidemiologist's detection and infection books: for one registration
// contingent and a period, the epidemiological registrations of the period
// counted per detection (or infection) code by sex and age band, once with
// the age at the registration date and once at the period's end, and the
// registered persons one row each. Both books ask for the period, fill their
// three sheets and leave the workbook to the user; `contingent` is the key
// of SP_KONTUCH, ChooserText its name.
namespace statforms {

// "Отчет_ЭПИД_Выявление": the codes of SP_COD_VYV.
void Epid_Vyyavlenie(const QString& contingent);
// "Отчет_ЭПИД_Заражение": the codes of SP_ZARAG.
void Epid_Zarazhenie(const QString& contingent);

}  // namespace statforms
