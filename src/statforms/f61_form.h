#pragma once

#include <QString>

// The HIV statistical form 61 in the workbook "Отчёт ВИЧ": six sheets of
// counts of the patients with HIV for a period.
namespace statforms {

// Asks for the period and fills the six sheets in turn, then shows the
// workbook. The running sums start from 0 in every run; the shared
// transaction is committed at the end, also when the period dialog is left.
void Otchet_VICh_F61();

// The sheet builders, called by Otchet_VICh_F61 in this order with the
// workbook open and the period set. Each makes its own sheet the active one.
void F61_Otchet1();  // "Отчёт1": by stage, on the register / registered / died in the period
void F61_Otchet2();  // "Отчёт2": by stage, died of HIV / on the register at the end
void F61_Otchet3();  // "Отчёт3": by ICD-10 code and manifestation
void F61_Otchet4();  // "Отчёт4": the patients seen in the period, by case feature
void F61_Otchet5();  // "Отчёт5": AIDS, hepatitis B and C, sexually transmitted infections
void F61_Otchet6();  // "Отчёт6": cumulative counts and those of the period

// One row of "Отчёт3" at CurRow from CurCol: eight counts of the patients
// with a diagnosis of that code (and, when a caption is given, the
// manifestation of that name), on the register and diagnosed in the period.
// An empty code writes nothing.
void F61_Otchet3_Stroka(const QString& code, const QString& caption);

}  // namespace statforms
