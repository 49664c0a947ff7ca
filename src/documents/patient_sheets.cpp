// The patient's temperature and transfusion sheets.

#include "documents/card_documents.h"
#include "documents/patient_form_cells.h"
#include "documents/word_values.h"
#include "platform/office/excel.h"
#include "settings/shared_settings.h"

namespace documents {

// Only the heading is filled, from the current row of `patient`; the rest of the sheet stays as
// the template has it.
void TO_Excel_TempList(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    ExcelApp.Cells(2, 2) = InstitutionName;
    ExcelApp.Cells(7, 6) = asCode(fieldText(patient, "UID"));
    ExcelApp.Cells(7, 24) = fullName(patient);
    showPatientForm();
}

// Fills just two cells, the institution and the patient's name, before the form is shown.
void TO_Excel_Transfuz(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    ExcelApp.Cells(2, 1) = InstitutionName;
    ExcelApp.Cells(7, 5) = fullName(patient);
    showPatientForm();
}

}  // namespace documents
