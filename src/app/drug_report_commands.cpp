// The drug-accounting commands of the menu "Отчеты" > "Учет лекарств":
// each asks for the benefit kind in the chooser where its report needs one,
// then runs the report.
#include "app/main_window.h"

#include "reports/drug_totals.h"
#include "reports/prescribed_drugs.h"
#include "reports/recommended_drugs.h"
#include "reports/report_inputs.h"
#include "reports/residence_unload.h"
#include "reports/waiting_list.h"

namespace {

const QString kForPrescription = QStringLiteral("Льгота (для рецепта)");
const QString kForRecommendation = QStringLiteral("Льгота (для рекомендации)");
const QString kForPatients = QStringLiteral("Категория льготы (для пациентов)");

void withBenefitKind(const QString& prompt, const std::function<void(const QString& kind)>& report)
{
    reports::runChosen(reports::kBenefitKindMode, prompt, report);
}

}  // namespace

// "Назначенные" > "Отчет по выписанным препаратам".
void TForm1::N10Click()
{
    withBenefitKind(kForPrescription, [](const QString& kind) { reports::Otchet(kind, "0"); });
}

void TForm1::N21Click()
{
    withBenefitKind(kForPrescription, [](const QString& kind) { reports::Otchet2(kind, "0"); });
}

void TForm1::N63Click()
{
    withBenefitKind(kForPrescription, [](const QString& kind) { reports::Otchet_sum(kind, "0"); });
}

// "Назначенные" > "Выгрузка всех (сост. на учете) с лек." (hidden).
void TForm1::N18Click()
{
    withBenefitKind(kForPatients, [](const QString& kind) { reports::Otchet_vse(kind, "0", "0"); });
}

void TForm1::N19Click()
{
    withBenefitKind(kForPatients, [](const QString& kind) { reports::Otchet_vse(kind, "0", "1"); });
}

void TForm1::N20Click()
{
    reports::Otchet_Itog("0");
}

// "Итоговый по нозологиям" (hidden) has no report.
void TForm1::N23Click() {}

// "Запланированные".
void TForm1::N58Click()
{
    reports::List_O("1");
}

// "Отчет по рекомендованным препаратам" (hidden).
void TForm1::N111Click()
{
    withBenefitKind(kForRecommendation, [](const QString& kind) { reports::Otchet(kind, "1"); });
}

void TForm1::N210Click()
{
    withBenefitKind(kForRecommendation, [](const QString& kind) { reports::Otchet2(kind, "1"); });
}

// "Заявка по рекомендациям".
void TForm1::N112Click()
{
    withBenefitKind(kForPrescription, [](const QString& kind) { reports::Otchet3(kind, "1"); });
}

void TForm1::N212Click()
{
    withBenefitKind(kForPrescription, [](const QString& kind) { reports::Otchet4(kind, "1"); });
}

void TForm1::N64Click()
{
    withBenefitKind(kForRecommendation, [](const QString& kind) { reports::Otchet_sum(kind, "1"); });
}

void TForm1::N42Click()
{
    reports::Otchet_Itog("1");
}
