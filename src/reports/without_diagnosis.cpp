/*
 * Lists every patient who has no row in diag_pacien, numbered and framed in a workbook.
 * withoutDiagnosis runs the query first and opens the template only if openDriving succeeds, then
 * writes one person block per patient.
 */
#include "reports/clinic_work.h"

#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/person_block.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

namespace reports {

namespace {

constexpr int kFirstRow = 5;
constexpr int kLastColumn = 9;
constexpr int kProgressMaximum = 1000;

// priz_uch is not tested, so patients of any register state are listed. The left join keeps those
// without a district.
const QString kPatientsSql =
    QStringLiteral("Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,rai.name as raion "
                   "from karta k left join sp_raion rai on k.cod_raion=rai.cod_raion "
                   "Where not exists (Select * from diag_pacien d Where d.nom=k.nom) Order By k.fam,k.Imja,k.otch");

}  // namespace

// No period is asked for, so unlike the dated reports there is no cancel to handle before the
// query.
void withoutDiagnosis()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!run.openDriving(kPatientsSql, {}))
            return;
        openReportTemplate(QStringLiteral("Без диагноза"));
        // Over the template's period line: the list has no period.
        ExcelApp.Cells(2, 1) = " ";
        showProgress(kProgressMaximum);
        db::Statement& patients = run.driving();
        int row = kFirstRow;
        for (int number = 1; !patients.eof(); patients.next(), ++row, ++number) {
            writePersonBlock(row, number, patients);
            stepProgress();
        }
        // The loop leaves `row` one past the last patient: four patients fill rows 5 to 8, `row`
        // ends at 9 and the frame stops at 8.
        frameBlock(kFirstRow, 1, row - 1, kLastColumn);
        showWorkbook();
    });
}

}  // namespace reports
