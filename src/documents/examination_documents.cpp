/*
 * Prints three documents about a single event: an examination, a consilium and an additional
 * investigation. Each takes the event from the row the caller passes and the person from the
 * patient dataset of the data module, so both must stand on matching rows. The consilium is the
 * widest: its date limits the lists of examinations, laboratory results and investigations
 * gathered around it. In each case the template is opened before the first fill and shown after
 * the last.
 */
#include "documents/examination_documents.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/clinical_lists.h"
#include "documents/diagnosis_texts.h"
#include "documents/document_queries.h"
#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "settings/shared_settings.h"

namespace documents {
namespace {

// The policy on the consilium: the number and the insurer's short name.
QString consiliumPolicy(db::Query& patient)
{
    // The insurer is printed only together with a number; without one the whole text is empty,
    // with no stray blank.
    const QString number = fieldText(patient, "NOM_POL");
    return number.isEmpty() ? QString() : number + u' ' + fieldText(patient, "name_foms");
}

// The disability on the consilium follows the words "инвалидность" with a
// blank of its own.
QString consiliumDisability(db::Query& patient)
{
    // The blank is added only when there is a text, so an empty disability leaves no gap in the
    // sentence.
    const QString text = disabilityText(fieldText(patient, "INVALID"));
    return text.isEmpty() ? QString() : u' ' + text;
}

// The date of the disability, or without one the brackets it stands in,
// and then the placeholder itself wherever a template has it bare.
std::vector<Placeholder> disabilityDate(db::Query& patient)
{
    const QString date = fieldText(patient, "INV_DATA");
    if (!date.isEmpty())
        return {{"#ИнвДата&", date}};
    // The bracketed form stands first on purpose: if the bare placeholder were replaced before it,
    // an empty "()" would remain in the document.
    return {{"(#ИнвДата&)", QString()}, {"#ИнвДата&", QString()}};
}

// The treatment scheme of every visit, in the order of the visits.
QString treatmentOfVisits(const QVariant& nom)
{
    QString text;
    // The visit number settles the order of visits that begin on the same day. No date limits the
    // query, so visits later than the consilium are listed too.
    forEachRow(QStringLiteral("select DATE_POS, DATE_VIP, SHEMA_LECH from HIST_BOL where NOM = :nom "
                              "order by DATE_POS, NOM_H"),
               {{"nom", nom}}, [&](db::Statement& visit) {
                   // Each entry starts with its own CR, so a non-empty list begins on a new line
                   // below its heading.
                   text += u'\r' + columnText(visit, "DATE_POS") + QStringLiteral(" - ") + columnText(visit, "DATE_VIP")
                           + QStringLiteral(": ") + columnText(visit, "SHEMA_LECH");
               });
    return text;
}

}  // namespace

// The examination text goes in as stored, while the diagnoses are read anew from the card: they
// show its present state, not that of the examination day.
void TO_WORD_Osmotr(const QString& templatePath, db::Query& examinations)
{
    db::Query& patient = dmV->IBQuery1;
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", fieldText(examinations, "DAT_OSM")},
        {"#ФИО&", fullName(patient)},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Текст&", fieldText(examinations, "TEXT")},
        {"#Диагноз&", combinedText(readDiagnoses(patient))},
    });
    showWordDocument();
}

void TO_WORD_Konsilium(const QString& templatePath, db::Query& consilia)
{
    db::Query& patient = dmV->IBQuery1;
    const QVariant nom = data::currentValue(patient, "NOM");
    // The raw value is kept beside the printed text because the list functions take it as their
    // upper limit. If it is NULL, the three dated lists are empty and the date is printed as a
    // single blank.
    const QVariant date = data::currentValue(consilia, "DATE_KONS");
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", date.isNull() ? QStringLiteral(" ") : fieldText(consilia, "DATE_KONS")},
        {"#ФИО&", fullName(patient)},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Адрес&", fullAddress(patient)},
        {"#Категория&", category(patient)},
        {"#ЛПУ&", institution(patient)},
        {"#Полис&", consiliumPolicy(patient)},
        {"#СНИЛС&", fieldText(patient, "KOD_SNILS")},
        {"#Инвалидность&", consiliumDisability(patient)},
    });
    // Filled as a group of its own because the number of entries varies: one with a date, two
    // without.
    fill(disabilityDate(patient));
    fill({
        {"#Льгота&", benefit(patient)},
        {"#Состав&", fieldText(consilia, "SOSTAV")},
        {"#Диагноз&", combinedText(readDiagnoses(patient))},
        {"#Осмотр&", examinationsUpTo(nom, date)},
        {"#Лаб.исследования&", labResultsUpTo(nom, date)},
        {"#Доп.исследования&", investigationsUpTo(nom, date)},
        {"#Лечение&", treatmentOfVisits(nom)},
        {"#План лечения&", trimmedMemo(fieldText(consilia, "PLAN_LECH"))},
    });
    showWordDocument();
}

// Everything about the investigation, including the doctor's name, comes from the passed row; only
// the name and the birth date are taken from the patient. The title joins two name columns with a
// blank.
void TO_WORD_Obsled(const QString& templatePath, db::Query& investigation)
{
    db::Query& patient = dmV->IBQuery1;
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Название&", fieldText(investigation, "NAME") + u' ' + fieldText(investigation, "NAME1")},
        {"#ФИО&", fullName(patient)},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Дата&", fieldText(investigation, "DATE_OBSLED")},
        {"#Описание&", fieldText(investigation, "OPISAN")},
        {"#Заключение&", fieldText(investigation, "RESUME")},
        {"#Врач&", fieldText(investigation, "VRACH")},
    });
    showWordDocument();
}

}  // namespace documents
