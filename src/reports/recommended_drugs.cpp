/*
 * Produces two layouts of one drug list from a single query and run; the entry points differ only
 * in the PatientBlock they hand on. The kind and flag reach the query as bound values, and the
 * rows go from the driving statement to writeDrugList.
 */
#include "reports/recommended_drugs.h"

#include "reports/drug_list.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

#include <QStringList>

namespace reports {

namespace {

using namespace drug_sql;

// Every drug line of the kind's sheets whose validity overlaps the period.
QString requestSql()
{
    // The inner joins drop patients without a matching sheet and sheets without a drug line; a
    // missing sp_lpu row drops nothing.
    return QStringList{
        kRecommendationColumns,
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("join ras_nakl r on k.nom=r.nom and ") + kCurrentInPeriod +
            QStringLiteral(" and r.n_katlgot=:kind and r.priz_rek=:flag"),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        QStringLiteral("join rashod ras on r.n_rnakl=ras.n_rnakl"),
        kReleaseFormJoins,
        kListOrder,
    }
        .join(QLatin1Char('\n'));
}

void request(const QString& kind, const QString& flag, PatientBlock block)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        // Both ways out come before the template is opened, so neither a missing period nor an
        // empty result starts Excel.
        if (!askPeriod() || !run.openDriving(requestSql(), periodKindFlag(kind, flag)))
            return;
        openReportTemplate(kDrugListTemplate);
        writeKindTitle(QStringLiteral("Рекомендовано"), kind);
        writeDrugList(run, {block, DiagnosisText::WithSigns, DrugLine::Issued});
    });
}

}  // namespace

void Otchet3(const QString& kind, const QString& flag)
{
    request(kind, flag, PatientBlock::Once);
}

void Otchet4(const QString& kind, const QString& flag)
{
    request(kind, flag, PatientBlock::EveryRow);
}

}  // namespace reports
