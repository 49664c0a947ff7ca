/*
 * Fills the Word templates of two patient summaries, one for the current visit and one for the
 * whole treatment. The helpers gather placeholder and value pairs, or one long text, from the
 * patient row, the visit dataset and SQL lists. Each entry point opens its template first, passes
 * the values to `fill` block by block, and shows the document last. The datasets belong to dmV and
 * are shared, so their current row matters: the first document reads the visit row as it stands,
 * while the second walks the visits and moves it.
 */
#include "documents/epicrises.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/clinical_lists.h"
#include "documents/diagnosis_texts.h"
#include "documents/document_queries.h"
#include "documents/visit_values.h"
#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/text/formats.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace documents {
namespace {

// With `Left` the "#Пол&" pair is not handed to `fill` at all, so whatever the template has there
// stays as it is; this differs from filling it with an empty text.
enum class Sex { Printed, Left };

// The patient's card data both epicrises print.
std::vector<Placeholder> patientLines(db::Query& patient, Sex sex)
{
    std::vector<Placeholder> lines = {{"#ФИО&", fullName(patient)}};
    if (sex == Sex::Printed)
        lines.push_back({"#Пол&", fieldText(patient, "POL")});
    lines.insert(lines.end(), {
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Адрес&", fullAddress(patient)},
        {"#Категория&", category(patient)},
        {"#Поликлиника&", institution(patient)},
        {"#Полис&", policyWithInsurer(patient)},
        {"#СНИЛС&", fieldText(patient, "KOD_SNILS")},
        {"#Инвалидность&", disabilityText(fieldText(patient, "INVALID"))},
        {"#Льгота&", benefit(patient)},
    });
    return lines;
}

// Moves shared state: `readDiagnoses` reopens the card's diagnosis and sign datasets, so their
// current rows may change while a document is printed. An empty intolerance field prints as "нет",
// whereas empty complications or concomitant pathology stay empty.
std::vector<Placeholder> diagnosisLines(db::Query& patient)
{
    const SplitText diagnosis = splitText(readDiagnoses(patient));
    const QString intolerance = fieldText(patient, "NEPERENOS");
    return {
        {"#Диагноз&", diagnosis.diagnoses},
        {"#Осложнения&", diagnosis.complications},
        {"#Сопутствующий&", diagnosis.concomitant},
        {"#Аллергия&", intolerance.isEmpty() ? QStringLiteral("нет") : intolerance},
    };
}

// The treatment of the visit: its attributes and, when it has any, its scheme.
QString visitTreatment(db::Query& visits)
{
    // The attributes decide whether the scheme is printed: attributes "A" with scheme "B" give
    // "A", CR, "B", but scheme "B" without attributes gives an empty text.
    const QString attributes = visitAttributes(data::currentValue(visits, "NOM_H"));
    return attributes.isEmpty() ? QString() : attributes + u'\r' + fieldText(visits, "SHEMA_LECH");
}

// One line per drug of the recommendation sheets written within the period.
QString plannedDrugs(const QVariant& nom, const QVariant& from, const QVariant& to)
{
    QString text;
    // The inner join drops sheets without drug lines, while the left joins keep a line whose drug
    // or category is not in its book, with that part blank. `between` includes both end dates, and
    // a NULL bound matches no row, so a visit without DATE_VIP lists no drugs.
    forEachRow(QStringLiteral("select f.NAME as LEK, n.DAT_N, n.DAT_K, c.NAME as KAT, r.KOL_VID_UP "
                              "from RAS_NAKL n "
                              "join RASHOD r on r.N_RNAKL = n.N_RNAKL "
                              "left join SP_KAT_LGOT c on c.N_KATLGOT = n.N_KATLGOT "
                              "left join SP_FVVOD f on f.N_FVV = r.N_FVV "
                              "where n.NOM = :nom and n.PRIZ_REK = '1' and n.DAT_NAKL between :date_from and :date_to "
                              "order by n.DAT_NAKL, n.N_RNAKL, r.N_RAS"),
               {{"nom", nom}, {"date_from", from}, {"date_to", to}}, [&](db::Statement& line) {
                   // A quantity of 2.5 of drug X ends its line with "- 2,5 уп." and a CR, because
                   // `columnText` prints numbers in plain decimal form. The CR closes every line,
                   // the last one included.
                   text += columnText(line, "LEK") + QStringLiteral(" на период ") + columnText(line, "DAT_N")
                           + QStringLiteral(" - ") + columnText(line, "DAT_K") + QStringLiteral(" по статье ")
                           + columnText(line, "KAT") + QStringLiteral(" - ") + columnText(line, "KOL_VID_UP")
                           + QStringLiteral(" уп.\r");
               });
    return text;
}

// The history of every visit, walking the visit dataset from its first row.
QString treatmentHistory(db::Query& visits)
{
    QString text;
    if (!visits.active())
        return text;
    // The walk ends past the last row and does not go back, so the caller has to position the
    // dataset before reading a visit from it again.
    for (visits.first(); !visits.eof(); visits.next()) {
        text += u'\r' + visitPeriodText(visits) + QStringLiteral(" место проведения лечения: ")
                + fieldText(visits, "MESTO_LECH") + QStringLiteral(", режим: ") + fieldText(visits, "REGIM");
        const QString attributes = visitAttributes(data::currentValue(visits, "NOM_H"));
        text += QStringLiteral(", получал лечение: ") + attributes;
        // Same rule as in `visitTreatment`, the scheme follows only existing attributes, but a
        // space joins them here because the history runs on as one sentence.
        if (!attributes.isEmpty())
            text += u' ' + fieldText(visits, "SHEMA_LECH");
        text += QStringLiteral(".\r\rОсобенности лечения: ") + fieldText(visits, "OSOB_LECH");
        const QString state = caseStateText(visits);
        // Without a case state the result follows the treatment notes directly, "notes, результат:
        // …"; with state S the text is "notes.", CR, "Случай обращения S, результат: …".
        if (!state.isEmpty())
            text += QStringLiteral(".\rСлучай обращения ") + state;
        text += QStringLiteral(", результат: ") + fieldText(visits, "RESULT") + QStringLiteral(", исход: ")
                + fieldText(visits, "ISHOD") + QStringLiteral(".\r\r");
    }
    return text;
}

// Every vaccination of the patient, from the card's vaccination dataset.
// The prophylaxis names come from their book, which only the vaccination
// tab opens otherwise.
QString vaccinations(db::Query& patient)
{
    if (!dmV->IBQuery42.active())
        dmV->IBQuery42.open();
    db::Query& rows = dmV->IBQuery46;
    // The patient number is bound only when the dataset is closed; an open one is read with the
    // rows it already holds.
    if (!rows.active()) {
        rows.paramByName(QStringLiteral("nom")).setValue(data::currentValue(patient, "NOM"));
        rows.open();
    }
    QString text;
    for (rows.first(); !rows.eof(); rows.next())
        text += fieldText(rows, "DATE_VAK") + QStringLiteral(" профилактика инфекции: ") + fieldText(rows, "profil_inf")
                + QStringLiteral(", вакцина: ") + fieldText(rows, "VACCINA") + QStringLiteral(", ")
                + fieldText(rows, "PRIMEC") + u'\r';
    return text;
}

}  // namespace

void TO_WORD_Epikriz(const QString& templatePath, db::Query& visits)
{
    db::Query& patient = dmV->IBQuery1;
    const QVariant nom = data::currentValue(patient, "NOM");
    // Both dates bound the examinations, consilia and planned drugs below. When no examination
    // falls within them, `examinationsOfPeriod` takes the patient's latest day instead, while the
    // other two lists stay empty.
    const QVariant from = data::currentValue(visits, "DATE_POS");
    const QVariant to = data::currentValue(visits, "DATE_VIP");
    openWordTemplate(templatePath);
    // The closing "&" belongs to the placeholder: it keeps "#Дата&" from also matching the start
    // of "#Дата рождения&", which `patientLines` fills next.
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", visitPeriodText(visits)},
        {"#режим&", fieldText(visits, "REGIM")},
    });
    fill(patientLines(patient, Sex::Printed));
    fill(diagnosisLines(patient));
    // A day-hospital visit (regime 2) lists its own period's results,
    // any other the latest study of each method.
    const bool ownPeriod = data::currentValue(visits, "N_REG").toInt() == 2;
    // A NULL N_REG converts to 0, so a visit without a regime gets the latest study of each
    // method. Investigations are not limited to the period in either case.
    fill({
        {"#Осмотр&", examinationsOfPeriod(nom, from, to)},
        {"#Лаб.исследования&", ownPeriod ? labResultsByMethodWithin(nom, from, to) : latestLabResultsByMethod(nom)},
        {"#Доп.исследования&", allInvestigations(nom)},
        {"#Консилиум&", consiliaWithin(nom, from, to)},
        {"#Лечение&", visitTreatment(visits)},
        {"#Особенности лечения&", nonBlankText(visits, "OSOB_LECH")},
        {"#Планируется к назначению&", plannedDrugs(nom, from, to)},
        {"#Случай обращения&", caseStateText(visits)},
        {"#Результат&", fieldText(visits, "RESULT")},
        {"#Исход&", fieldText(visits, "ISHOD")},
        {"#Рекомендации&", nonBlankText(visits, "REKOM")},
        {"#Больничный&", sickLeaveText(visits)},
        {"#Врач&", shortDoctorName(data::currentValue(visits, "COD_VR"))},
    });
    showWordDocument();
}

// Takes no dates from the visits: "#Дата&" is today's date, and the lists are asked for by patient
// number alone.
void TO_WORD_EpikrizO(const QString& templatePath, db::Query& visits)
{
    db::Query& patient = dmV->IBQuery1;
    const QVariant nom = data::currentValue(patient, "NOM");
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionFullName},
        {"#Дата&", text::formatDate(QDate::currentDate())},
    });
    fill(patientLines(patient, Sex::Left));
    fill(diagnosisLines(patient));
    // `treatmentHistory` leaves the visit dataset past its end here, so the recommendations and
    // the doctor can be read only after the move to the last row that follows.
    fill({
        {"#Осмотр&", latestExaminations(nom)},
        {"#Лаб.исследования&", allLabResults(nom)},
        {"#Доп.исследования&", allInvestigations(nom)},
        {"#Консилиум&", allConsilia(nom)},
        {"#Лечение&", treatmentHistory(visits)},
    });
    // The last visit's recommendations and doctor; the grid then shows the first visit.
    if (visits.active())
        visits.last();
    fill({
        {"#Рекомендации&", nonBlankText(visits, "REKOM")},
        {"#Врач&", shortDoctorName(data::currentValue(visits, "COD_VR"))},
    });
    if (visits.active())
        visits.first();
    fill({{"#Вакцинация&", vaccinations(patient)}});
    showWordDocument();
}

}  // namespace documents
