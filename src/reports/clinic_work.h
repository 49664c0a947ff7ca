#pragma once

// The reports on the clinic's own work (menu "Работа ЛПУ").
namespace reports {

// "Журнал обращений": the visits of a period one per row on the sheet
// "Принятые", and the patients with a visit in it on "Пациенты", each with
// the codes and names of the patient's diagnoses.
void visitJournal();

// "По МКБ группам": in a new empty workbook, the diagnoses counted by
// medical institution (rows) and ICD-10 code (columns), the patients
// without a diagnosis in a last column, and a row of totals.
void icdCrossTable();

// "Несколько диагнозов": the living patients with two diagnoses or more,
// the patient's data on the first of the rows of their diagnoses; the
// period gives the heading and the date of the age.
void severalDiagnoses();

// "Не явившиеся на прием": on screen, the patients whose latest visit
// ended the chosen number of months ago or earlier.
void noShowList();

// "Без диагноза": the patients without any diagnosis.
void withoutDiagnosis();

}  // namespace reports
