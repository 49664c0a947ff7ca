/*
 * Fills one Word template from the patient row: the template is opened, a single list pairs each
 * placeholder with its value, and the document is shown once the list is filled. The code makes no
 * move in the dataset itself, so the caller must already have put it on the wanted patient.
 */
#include "documents/consents.h"

#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "settings/shared_settings.h"

namespace documents {
namespace {

// The words between the columns are fixed: series "12", number "345" and issuer "X" give "12 №345
// выдан X", and a column without text leaves them standing.
QString passport(db::Query& patient)
{
    return fieldText(patient, "SER_DOK") + QStringLiteral(" №") + fieldText(patient, "NOM_DOK")
           + QStringLiteral(" выдан ") + fieldText(patient, "KEM_VID");
}

// The attending doctor of the card as "Surname N.P", with no full stop
// after the last initial.
QString attendingDoctor(db::Query& patient)
{
    return fieldText(patient, "FAM_VR") + u' ' + fieldText(patient, "NAM_VR").left(1) + u'.'
           + fieldText(patient, "OT_VR").left(1);
}

}  // namespace

void TO_WORD_Soglas(const QString& templatePath, db::Query& patient)
{
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#NOM&", fieldText(patient, "NOM")},
        {"#UID&", fieldText(patient, "UID")},
        {"#FIO&", fullName(patient)},
        {"#VOZR&", fieldText(patient, "VOZR")},
        {"#GOS&", fieldText(patient, "gos")},
        {"#ADRES&", shortAddress(patient)},
        {"#SER_DOK&", fieldText(patient, "SER_DOK")},
        {"#NOM_DOK&", fieldText(patient, "NOM_DOK")},
        {"#KEM_VID&", fieldText(patient, "KEM_VID")},
        {"#PASP&", passport(patient)},
        {"#VRACH&", attendingDoctor(patient)},
    });
    showWordDocument();
}

}  // namespace documents
