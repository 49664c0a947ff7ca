#pragma once

// The lists of the patients on the dispensary register of a disease, from
// row 6 of their templates: one row per patient, diagnosis of the disease,
// benefit kind and sign, with the patient's latest visit; the patients from
// another town and the dead are left out.
namespace reports {

// Hepatitis, in "Гепатиты": the genotype and the activity of the diagnosis.
void hepatitisRegisterList();
// HIV, in "ВИЧ": the stage and the text of the diagnosis's other signs.
void hivRegisterList();

}  // namespace reports
