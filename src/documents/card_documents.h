#pragma once

#include <QString>

namespace db {
class Query;
}

// The official paper forms of the patient the card shows, from their Excel
// templates. Each takes the path of its template and the card's patient
// dataset (dmV.IBQuery1, on the patient's row), writes the patient's data
// into the form's cells and leaves the workbook open for the user: the
// workbook is shown and "Закрыть EXCEL?" asked, through ExcelApp and
// ExcelBook. Codes, policy, SNILS and document numbers are written as text,
// so none loses a digit or a leading zero.
namespace documents {

// The outpatient coupon: "Лист1" with the patient, the benefit, the doctor
// and the insurer, "Лист2" with the first diagnosis's code.
void TO_Excel_TalonAmb(const QString& templatePath, db::Query& patient);

// The consent to the processing of personal data.
void TO_Excel_SoglasObr(const QString& templatePath, db::Query& patient);

// The notice of an HIV immunoblot (IzvKind 1).
void TO_Excel_Izv_Blot(const QString& templatePath, db::Query& patient);

// The HIV notices of IzvKind 2 (diagnosis established), 3 (arrival of a
// patient) and 4 (laboratory diagnosis withdrawn).
void TO_Excel_Izv_VICh(const QString& templatePath, db::Query& patient);

// The notice of an infectious disease (IzvKind 5).
void TO_Excel_Izv_InfZab(const QString& templatePath, db::Query& patient);

// The referral for high-technology care, on "Лист1".
void TO_Excel_Napr_VMP(const QString& templatePath, db::Query& patient);

// The temperature and transfusion sheets of the patient.
void TO_Excel_TempList(const QString& templatePath, db::Query& patient);
void TO_Excel_Transfuz(const QString& templatePath, db::Query& patient);

}  // namespace documents
