#pragma once

#include <QString>

// The hepatitis centre's lists of "Отчёт гепатоцентр_2": for all patients
// with hepatitis and for those who came for the first time in the period,
// the diagnoses grouped with their counts and the persons one per
// diagnosis.
namespace reports {

// The four sheets, after the period dialog.
void hepatitisCentreLists();

// The sheet builders, on the active sheet of the open workbook; `kind` "0"
// takes every patient with hepatitis, "1" those with a first visit
// (VPERVYE '0') in the period PeriodBegin..PeriodEnd.
void Str1(const QString& kind);  // grouped: code, name, signs, patients, visits
void Str2(const QString& kind);  // persons

}  // namespace reports
