/*
 * Fills the Word templates of the patient's cards. Each entry point opens a template, passes fill
 * lists that pair a marker with its text, and then shows the document; the helpers above them turn
 * database fields into the codes and texts the forms expect. The statistical and hospital cards
 * take the patient from dmV and the stay from the visits argument, whereas the other two are given
 * their patient. Diagnoses are read from the database except on the admission card, which prints
 * those typed in the dialog.
 */
#include "documents/medical_cards.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/diagnosis_texts.h"
#include "documents/document_queries.h"
#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace documents {
namespace {

// The statistical card codes the sex "1" for a man, "2" for a woman, and
// leaves the box empty for anything else.
QString sexCode(db::Query& patient)
{
    const QString sex = fieldText(patient, "POL");
    if (sex == u"М")
        return QStringLiteral("1");
    if (sex == u"Ж")
        return QStringLiteral("2");
    return QString();
}

// The place of residence coded from 1: "0" to "4" become "1" to "5".
QString residenceCode(db::Query& patient)
{
    // toInt returns 0 for text that is not a number, and without the flag that would be printed as
    // code "1". An empty or unreadable field leaves the box empty instead.
    bool ok = false;
    const int code = fieldText(patient, "PR_LIVE").toInt(&ok);
    return ok ? QString::number(code + 1) : QString();
}

// A NULL code converts to 0, so it is left blank together with zero and negative codes.
QString outcomeCode(db::Query& visits)
{
    const qint64 code = data::currentValue(visits, "COD_ISH").toLongLong();
    return code < 1 ? QString() : QString::number(code);
}

// Whole years of age today; 0 without a birth date.
QString ageToday(db::Query& patient)
{
    // The age is also left in the shared AgeYears, which the laboratory sheets overwrite too; the
    // text is made from it at once.
    AgeYears = uint16_t(text::wholeYears(data::currentValue(patient, "VOZR").toDate(), QDate::currentDate()));
    return QString::number(AgeYears);
}

// Both dates counted; empty while either is missing.
QString daysOfTreatment(db::Query& visits)
{
    const QDate from = data::currentValue(visits, "DATE_POS").toDate();
    const QDate to = data::currentValue(visits, "DATE_VIP").toDate();
    // daysTo counts the nights between the dates, hence the added day: admission on 1 March and
    // discharge on 10 March give 9 + 1 = 10, and a stay within one day gives 1.
    return from.isNull() || to.isNull() ? QString() : QString::number(from.daysTo(to) + 1);
}

// The diagnosis text followed, with nothing between, by the complications
// and the concomitant pathology; empty without diagnoses.
QString clinicalDiagnosis(const Diagnoses& diagnoses)
{
    // Concomitant pathology recorded without any diagnosis is therefore not printed in this item,
    // although TO_WORD_STAT prints it in its own.
    if (diagnoses.items.empty())
        return QString();
    const SplitText text = splitText(diagnoses);
    return text.diagnoses + text.complications + text.concomitant;
}

// The patient on both hospital cards: the intolerance, the name (on the
// card's label and in its first item), sex, birth date and address.
std::vector<Placeholder> hospitalCardPatient(db::Query& patient)
{
    return {
        {"#NEPERENOS&", fieldText(patient, "NEPERENOS")},
        {"#FIO&", fullName(patient)},
        {"#FIO&", fullName(patient)},
        {"#POL&", fieldText(patient, "POL")},
        {"#VOZR&", fieldText(patient, "VOZR")},
        {"#ADRES&", shortAddress(patient)},
    };
}

// Line breaks as typed in a memo become paragraph breaks.
QString typedLines(const QString& text)
{
    // Each "\n" still present becomes a "\r" of its own, so a "\r\n" pair has to be reduced to one
    // character by withCrBreaks first; otherwise it would give two breaks.
    return withCrBreaks(text).replace(u'\n', u'\r');
}

// Series, number and issuing authority. The separators are added even when a field is empty, so a
// patient without a document gets three spaces, not an empty text.
QString ambulatoryPassport(db::Query& patient)
{
    return fieldText(patient, "SER_DOK") + QStringLiteral("  ") + fieldText(patient, "NOM_DOK") + u' '
           + fieldText(patient, "KEM_VID");
}

// The code of the patient's benefit (SP_LGOT.KOD_LGOT); empty when none.
QString benefitCode(db::Query& patient)
{
    // NULL converts to 0 and returns early, so the database is asked only for a positive benefit
    // number. A function of the same name and parameters is declared in patient_form_cells.h;
    // including that header here would make the call below ambiguous.
    const qint64 benefit = data::currentValue(patient, "N_LGOT").toLongLong();
    if (benefit < 1)
        return QString();
    return firstValue(QStringLiteral("select KOD_LGOT from SP_LGOT where N_LGOT = :n_lgot"), {{"n_lgot", benefit}});
}

}  // namespace

void TO_WORD_STAT(const QString& templatePath, db::Query& visits)
{
    // The patient comes from the shared query and the dates from visits, so both must stand on
    // rows of the same person when this is called.
    db::Query& patient = dmV->IBQuery1;
    openWordTemplate(templatePath);
    // Read once and reused for the names, complications, codes and concomitant pathology, so the
    // four items describe the same set of diagnoses.
    const Diagnoses diagnoses = readDiagnoses(patient);
    // #POL& and #T& are each listed twice with the same value; a change to one entry has to be
    // made to its twin as well.
    fill({
        {"#Организация&", InstitutionFullName},
        {"#NOM&", fieldText(patient, "NOM")},
        {"#FIO&", fullName(patient)},
        {"#POL&", sexCode(patient)},
        {"#POL&", sexCode(patient)},
        {"#VOZR&", fieldText(patient, "VOZR")},
        {"#SER&", fieldText(patient, "SER_DOK")},
        {"#NOMP&", fieldText(patient, "NOM_DOK")},
        {"#ADRES&", shortAddress(patient)},
        {"#T&", fieldText(patient, "COD_TER")},
        {"#T&", fieldText(patient, "COD_TER")},
        {"#PR_LIVE&", residenceCode(patient)},
        {"#NOM_POL&", fieldText(patient, "NOM_POL")},
        {"#STRAX&", fieldText(patient, "name_foms")},
        {"#DATE_POST&", fieldText(visits, "DATE_POS")},
        {"#DATE_VIP&", fieldText(visits, "DATE_VIP")},
        {"#ISHOD&", outcomeCode(visits)},
        {"#L&", ageToday(patient)},
        {"#DIAG&", names(diagnoses, QStringLiteral("\r"))},
        {"#OSLOG&", complications(diagnoses)},
        {"#KOD&", codes(diagnoses, QStringLiteral("\r"))},
        {"#SOPUT&", diagnoses.concomitant},
    });
    showWordDocument();
}

void TO_WORD_MEDKarta(const QString& templatePath, db::Query& visits)
{
    db::Query& patient = dmV->IBQuery1;
    openWordTemplate(templatePath);
    const Diagnoses diagnoses = readDiagnoses(patient);
    // The referral and the admission diagnosis both receive this text. Only the clinical diagnosis
    // adds the complications and the concomitant pathology.
    const QString diagnosisText = splitText(diagnoses).diagnoses;
    fill({
        {"#Организация&", InstitutionFullName},
        {"#DATE_POS&", fieldText(visits, "DATE_POS")},
        {"#DATE_POS&", fieldText(visits, "DATE_POS")},
        {"#DATE_VIP&", fieldText(visits, "DATE_VIP")},
        {"#DL_LEC&", daysOfTreatment(visits)},
    });
    fill(hospitalCardPatient(patient));
    // The date of the diagnosis is that of the first item. front() needs a list that is not empty,
    // hence the check before it. The outcome is the ISHOD column as it stands, not the COD_ISH
    // number that the statistical card prints.
    fill({
        {"#DIAG_NAPR&", diagnosisText},
        {"#DIAG_POST&", diagnosisText},
        {"#DIAG_KLIN&", clinicalDiagnosis(diagnoses)},
        {"#KOD&", codes(diagnoses, QStringLiteral("\r"))},
        {"#DATA_DIAG&", diagnoses.items.empty() ? QString() : diagnoses.items.front().established},
        {"#ISHOD&", fieldText(visits, "ISHOD")},
    });
    showWordDocument();
}

// Nothing about the stay is read from the database: date, time, department and both diagnoses are
// printed from the entries. Only the patient's own data come from the query.
void TO_WORD_MEDKartaREG(const QString& templatePath, db::Query& patient, const AdmissionEntries& entries)
{
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#DATE_POS&", entries.date},
        {"#TIME_POS&", entries.time},
        {"#OTD&", entries.department},
    });
    fill(hospitalCardPatient(patient));
    fill({
        {"#DIAG_NAPR&", typedLines(entries.referralDiagnosis)},
        {"#DIAG_POST&", typedLines(entries.admissionDiagnosis)},
    });
    showWordDocument();
}

// Uses InstitutionName, where the other three cards use InstitutionFullName. The diagnosis codes
// are joined with commas to stay on one line, unlike the "\r" of the hospital and statistical
// cards.
void TO_WORD_AmbKarta(const QString& templatePath, db::Query& patient)
{
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionName},
        {"#Паспорт&", ambulatoryPassport(patient)},
        {"#UID&", fieldText(patient, "UID")},
        {"#Фамилия&", fieldText(patient, "FAM")},
        {"#Имя&", fieldText(patient, "IMJA")},
        {"#Отчество&", fieldText(patient, "OTCH")},
        {"#Пол&", fieldText(patient, "POL")},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Адрес&", fullAddress(patient)},
        {"#Тел&", fieldText(patient, "FONE")},
        {"#СНИЛС&", fieldText(patient, "KOD_SNILS")},
        {"#Категория&", fieldText(patient, "Name_kat")},
        {"#МестоРаб&", fieldText(patient, "MES_R")},
        {"#Должность&", fieldText(patient, "DOLG")},
        {"#ЛПУ&", institution(patient)},
        {"#ФОМС&", insurerName(patient)},
        {"#Полис&", fieldText(patient, "NOM_POL")},
        {"#Инвалидность&", disabilityText(fieldText(patient, "INVALID"))},
        {"#Льгота&", benefitCode(patient)},
        {"#Код&", codes(readDiagnoses(patient), QStringLiteral(", "))},
    });
    showWordDocument();
}

}  // namespace documents
