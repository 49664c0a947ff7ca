#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Query;
}

// What the one-patient Excel forms share: the frame every form runs
// through, the way codes and character boxes are written, and the
// look-ups in the reference books the coupons print from.
namespace documents {

// The form's template as a new workbook of a new Excel instance (ExcelApp,
// ExcelBook), the shared transaction started first when it is not active.
void openPatientForm(const QString& templatePath);
// Shows the workbook and asks "Закрыть EXCEL?".
void showPatientForm();

// A code or number as a text cell: the value after an apostrophe, so that
// "007" keeps its zeros and a 20-digit policy number every digit; empty
// stays empty.
QString asCode(const QString& value);

// `value` one character per box along `row` of the active sheet: the first
// at `column`, each next `step` columns to the right; characters beyond
// `boxes` are dropped, boxes beyond the value's length stay as they are.
// Each character is written as text, so a digit stays the digit typed.
void writeBoxes(int row, int column, int step, int boxes, const QString& value);

// Today's date, or a date field, as the forms' boxes hold it: ddMMyyyy.
QString todayInBoxes();
QString dateInBoxes(db::Query& dataset, const char* field, const QString& format);

// Moves a reference book to its row whose `keyField` is `key`, opening a
// closed book first; false when the key is NULL or no row has it.
bool findInBook(db::Query& book, const char* keyField, const QVariant& key);
// A column of that row; empty when there is none.
QString bookValue(db::Query& book, const char* keyField, const QVariant& key, const char* field);

// The benefit code (SP_LGOT.KOD_LGOT) of the patient's benefit N_LGOT, from
// the benefit book dmV.IBQuery45; empty without a benefit.
QString benefitCode(db::Query& patient);

// The ICD-10 code of the patient's first diagnosis, the main one first:
// the card's diagnosis list dmV.IBQuery34 is read anew for the patient.
QString firstDiagnosisCode(db::Query& patient);

}  // namespace documents
