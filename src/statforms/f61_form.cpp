/*
 * Runs form 61 from clearing the running sums to showing the workbook; leaving the period dialog
 * ends the run before the template is opened.
 */
#include "statforms/f61_form.h"

#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "statforms/f61_counts.h"
#include "statforms/statistical_module.h"

namespace statforms {

void Otchet_VICh_F61()
{
    F61Total1 = {};
    F61Total2 = {};
    reports::runReport(reports::TransactionMode::Own, [](reports::ReportRun&) {
        if (!reports::askPeriod())
            return;
        reports::openReportTemplate(QStringLiteral("Отчёт ВИЧ"));
        // Made after the period is set, because the cards' visits are read for it, and kept until
        // the last sheet is filled.
        const f61::CountScope counting;
        F61_Otchet1();
        F61_Otchet2();
        F61_Otchet3();
        F61_Otchet4();
        F61_Otchet5();
        F61_Otchet6();
        reports::showWorkbook();
    });
}

}  // namespace statforms
