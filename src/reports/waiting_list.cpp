/*
 * Lists the patients whose diagnosis carries the 'Лист ожидания' mark, with their drugs for a
 * period. List_O asks for the period, runs the text of waitingListSql as the driving query, and
 * only then opens the drug list template. writeDrugList turns the rows into the table.
 */
#include "reports/waiting_list.h"

#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

#include <QStringList>

namespace reports {

namespace {

using namespace drug_sql;

// The mark is tested with exists, so a patient with two marked diagnoses does not get the drug
// rows twice. The period and the flag stay in the ras_nakl join, which keeps patients without a
// matching sheet.
QString waitingListSql()
{
    return QStringList{
        kRecommendationColumns,
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("left join ras_nakl r on k.nom=r.nom and ") + kCurrentInPeriod +
            QStringLiteral(" and r.priz_rek=:flag"),
        QStringLiteral("left join rashod ras on r.n_rnakl=ras.n_rnakl"),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        kReleaseFormJoins,
        QStringLiteral(" Where exists (Select * from diag_pacien d, sp_protiv_pokaz spp"
                       "               Where d.n_ppok=spp.n_ppok and d.nom=k.nom"
                       "                 and spp.name='Лист ожидания')"),
        kListOrder,
    }
        .join(QLatin1Char('\n'));
}

}  // namespace

void List_O(const QString& flag)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!askPeriod())
            return;
        // :begin and :end are not visible in the text above; among the parameters bound here only
        // :flag is written out there.
        const Binds values{
            {QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}, {QStringLiteral("flag"), flag}};
        if (!run.openDriving(waitingListSql(), values))
            return;
        openReportTemplate(kDrugListTemplate);
        ExcelApp.Cells(1, 1) = "Лист ожидания";
        writeDrugList(run, {PatientBlock::Once, DiagnosisText::WaitingList, DrugLine::Issued});
    });
}

}  // namespace reports
