#pragma once

#include <QString>

// The two investigation lists of a period: one row per patient and date of
// the chosen investigation, the patient's cells on the first of them, the
// diagnoses with their signs, and the results of that date from column 13.
namespace reports {

// The laboratory results of the investigation `key` (N_LISSL), one column
// per indicator, in "Отчёт_лаб".
void Otchet_LAB(const QString& key);
// The additional investigations of the kind `key` (N_ISSL), three columns
// per investigation of the date, in "Отчёт_ДопИссл".
void Otchet_D_ISSL(const QString& key);

}  // namespace reports
