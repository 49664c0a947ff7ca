#pragma once

#include <QString>

// The centres' lists of patients on the register, four sheets each: for all
// the centre's patients and for those who came for the first time in the
// period, the diagnoses grouped with their counts and the persons one per
// diagnosis. The sheet builders fill the active sheet of the open workbook;
// `kind` "0" takes every patient of the centre, "1" those with a first
// visit (VPERVYE '0') in the period PeriodBegin..PeriodEnd.
namespace reports {

// Hepatitis, in "Отчёт гепатоцентр_2", after the period dialog.
void hepatitisCentreLists();
void Str1(const QString& kind);  // grouped: code, name, genotype, activity, fibrosis, patients, visits
void Str2(const QString& kind);  // persons

// HIV, in "Отчёт СПИДцентр_2", after the period dialog: the patients whose
// HIV diagnosis was registered before the period's end and who had not left
// the register by then.
void hivCentreLists();
void Str3(const QString& kind);  // grouped: code, name, stage, AIDS, patients, visits
void Str4(const QString& kind);  // persons

}  // namespace reports
