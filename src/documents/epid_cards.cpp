#include "documents/epid_cards.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/diagnosis_texts.h"
#include "documents/word_filling.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/text/formats.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace documents {
namespace {

// "#p1" … "#p<count>": the n-th character of the text each, or empty
// beyond its end.
std::vector<Placeholder> characterBoxes(const char* prefix, int count, const QString& text)
{
    std::vector<Placeholder> boxes;
    for (int n = 1; n <= count; ++n)
        boxes.push_back({QString::fromLatin1(prefix) + QString::number(n), text.mid(n - 1, 1)});
    return boxes;
}

// Twenty boxes of the policy number; without a policy each holds a blank.
std::vector<Placeholder> policyBoxes(db::Query& patient)
{
    const QString policy = fieldText(patient, "NOM_POL");
    if (!policy.isEmpty())
        return characterBoxes("#p", 20, policy);
    std::vector<Placeholder> blanks = characterBoxes("#p", 20, QString());
    for (Placeholder& box : blanks)
        box.value = QStringLiteral(" ");
    return blanks;
}

// The code of the patient's benefit, from the card's benefit list
// (dmV.IBQuery45, whose current row moves to it).
QString benefitCode(db::Query& patient)
{
    const QVariant benefit = data::currentValue(patient, "N_LGOT");
    if (benefit.toLongLong() < 1)
        return QString();
    db::Query& benefits = dmV->IBQuery45;
    if (!benefits.active())
        benefits.open();
    if (!benefits.locate(QStringLiteral("N_LGOT"), {benefit}))
        return QString();
    return fieldText(benefits, "KOD_LGOT");
}

}  // namespace

void TO_WORD_KartaEpid(const QString& templatePath, db::Query& patient)
{
    openWordTemplate(templatePath);
    fill({
        {"#Организация&", InstitutionName},
        {"#NOM&", fieldText(patient, "NOM")},
        {"#ФИО&", fullName(patient)},
        {"#Дата рождения&", fieldText(patient, "VOZR")},
        {"#Пол&", fieldText(patient, "POL")},
        {"#Адрес&", shortAddress(patient)},
        {"#Врач&", shortDoctorName(data::currentValue(patient, "COD_VR"))},
    });
    const Diagnoses diagnoses = readDiagnoses(patient);
    const QString mainCode = diagnoses.items.empty() ? QString() : diagnoses.items.front().code;
    fill({{"#Диагноз&", mainCode}});
    fill(policyBoxes(patient));
    fill(characterBoxes("#L", 3, benefitCode(patient)));
    fill(characterBoxes("#D", 5, mainCode));
    fill({{"#Дата&", text::formatDate(QDate::currentDate())}});
    showWordDocument();
}

}  // namespace documents
