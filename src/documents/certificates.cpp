/*
 * Fills two Word templates for a visit by replacing named markers with texts. Both functions
 * follow the same path: open the template, fill the markers, show the document. The visit comes
 * from the dataset passed in, while the patient comes from dmV's IBQuery1, so both must stand on
 * matching rows before the call. Most values are put together by helpers shared with the other
 * documents; the few layouts peculiar to the coupon are composed here.
 */
#include "documents/certificates.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/clinical_lists.h"
#include "documents/diagnosis_texts.h"
#include "documents/visit_values.h"
#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "settings/shared_settings.h"

namespace documents {
namespace {

// The coupon's category keeps two blanks before the place of work.
QString couponCategory(db::Query& patient)
{
    return fieldText(patient, "Name_kat") + u' ' + fieldText(patient, "KAT_NERAB") + QStringLiteral("  ")
           + fieldText(patient, "MES_R") + u' ' + fieldText(patient, "DOLG");
}

QString passport(db::Query& patient)
{
    return fieldText(patient, "SER_DOK") + QStringLiteral("  № ") + fieldText(patient, "NOM_DOK") + u' '
           + fieldText(patient, "KEM_VID");
}

// "первичный" for a first visit ("0"), "повторный" for a repeated one ("1").
QString visitKind(db::Query& visits)
{
    // The code is compared as text, so a blank or any other value gives an empty string rather
    // than being taken for a first visit.
    const QString kind = fieldText(visits, "VPERVYE");
    if (kind == u"0")
        return QStringLiteral("первичный");
    if (kind == u"1")
        return QStringLiteral("повторный");
    return QString();
}

}  // namespace

void TO_WORD_SprKons(const QString& templatePath, db::Query& visits)
{
    db::Query& patient = dmV->IBQuery1;
    const QVariant nom = data::currentValue(patient, "NOM");
    openWordTemplate(templatePath);
    // The diagnoses are read once and split three ways, because the template has separate places
    // for the main ones, the complications and the concomitant ones.
    const SplitText diagnosis = splitText(readDiagnoses(patient));
    // The closing & is part of each marker: it keeps "#Дата&" from matching the start of "#Дата
    // рождения&".
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", visitPeriodText(visits)},
        {"#режим&", fieldText(visits, "REGIM")},
        {"#ФИО&", fullName(patient)},
        {"#Пол&", fieldText(patient, "POL")},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Адрес&", fullAddress(patient)},
        {"#Полис&", policyWithInsurer(patient)},
        {"#СНИЛС&", fieldText(patient, "KOD_SNILS")},
        {"#Диагноз&", diagnosis.diagnoses},
        {"#Осложнения&", diagnosis.complications},
        {"#Сопутствующий&", diagnosis.concomitant},
    });
    // A second place for the complications, used by a template that lists
    // them again after the concomitant pathology.
    if (!diagnosis.concomitant.isEmpty())
        fill({{"#Осложнения&", diagnosis.complications}});
    // The studies are looked up by the card number and cover the patient's whole history, while
    // the treatment, the sick leave and the doctor belong to the visit's row.
    fill({
        {"#Лаб.исследования&", latestLabResultsByMethod(nom)},
        {"#Доп.исследования&", allInvestigations(nom)},
        {"#Лечение&", fieldText(visits, "SHEMA_LECH")},
        {"#Особенности лечения&", nonBlankText(visits, "OSOB_LECH")},
        {"#Рекомендации&", fieldText(visits, "REKOM")},
        {"#Больничный&", sickLeaveText(visits)},
        {"#Врач&", shortDoctorName(data::currentValue(visits, "COD_VR"))},
    });
    showWordDocument();
}

// Unlike the consultation certificate, the coupon puts only the codes into "#Диагноз&", joined
// with ", ", so two diagnoses take the form "code, code" without their names.
void TO_WORD_Talon(const QString& templatePath, db::Query& visits)
{
    db::Query& patient = dmV->IBQuery1;
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", visitPeriodText(visits)},
        {"#ФИО&", fullName(patient)},
        {"#Пол&", fieldText(patient, "POL")},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Адрес&", fullAddress(patient)},
        {"#Категория&", couponCategory(patient)},
        {"#Паспорт&", passport(patient)},
        {"#Поликлиника&", institution(patient)},
        {"#Полис&", policyWithInsurer(patient)},
        {"#СНИЛС&", fieldText(patient, "KOD_SNILS")},
        {"#Инвалидность&", disabilityText(fieldText(patient, "INVALID"))},
        {"#Льгота&", benefit(patient)},
        {"#Диагноз&", codes(readDiagnoses(patient), QStringLiteral(", "))},
        {"#СлучОбр&", visitKind(visits)},
    });
    showWordDocument();
}

}  // namespace documents
