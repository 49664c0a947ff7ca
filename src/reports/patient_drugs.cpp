/*
 * Builds the text of one patient's drug query, opens it as the driving statement of a borrowed
 * transaction and hands the run to writeDrugList together with a layout. The template is opened
 * and titled only once the query has opened, so a failed opening leaves Excel untouched.
 */
#include "reports/patient_drugs.h"

#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/drug_list_sql.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

#include <QStringList>

namespace reports {

namespace {

using namespace drug_sql;

// Sheets and drug lines are inner joined, so a patient without them gives no rows; the lookup
// tables written out here are left joined, so a missing entry only leaves its name empty.
QString patientDrugsSql()
{
    return QStringList{
        QStringLiteral("select ") + kPatientColumns +
            QStringLiteral(", ras.n_fvv, ras.kol_vid_up, ras.kol_vid_up, lpu.name as lpu, lr.name as lr, "
                           "r.dat_nakl, sl.name as lgota_vip, rai.name as raion, ") +
            kReleaseFormColumns + QStringLiteral(", k.cod_vr, r.ot_vr as vrach"),
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("join ras_nakl r on k.nom=r.nom and r.priz_rek=:flag"),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        QStringLiteral(" left join sp_kat_lgot sl on r.n_katlgot=sl.n_katlgot"),
        QStringLiteral("join rashod ras on r.n_rnakl=ras.n_rnakl"),
        kReleaseFormJoins,
        QStringLiteral("where k.nom=:nom"),
        kListOrder,
    }
        .join(QLatin1Char('\n'));
}

}  // namespace

void LEC_pac(const QString& nom, const QString& kind)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!run.openDriving(patientDrugsSql(), {{QStringLiteral("flag"), kind}, {QStringLiteral("nom"), nom}}))
            return;
        openReportTemplate(kDrugListTemplate);
        // Any other kind leaves the title cell as the template has it.
        if (kind == QLatin1String("0"))
            ExcelApp.Cells(1, 1) = "Рецепты";
        else if (kind == QLatin1String("1"))
            ExcelApp.Cells(1, 1) = "Рекомендации";
        ExcelApp.Cells(3, 25) = "По льготе";
        DrugListLayout layout{PatientBlock::Once, DiagnosisText::Plain, DrugLine::Issued};
        // Reads the alias lgota_vip of patientDrugsSql, so the two must change together.
        layout.column25 = [](db::Statement& row) { return fieldText(row, "lgota_vip"); };
        writeDrugList(run, layout);
    });
}

}  // namespace reports
