/*
 * Lists the dead patients in one template for two selections, by date of death or by register
 * state. Each entry opens its driving query first and calls writeDeaths only when openDriving
 * returns true, so a cancelled period dialog opens no workbook. writePersonRows then fills columns
 * 1 to 15, and the lambda given to it fills the later columns of the same row.
 */
#include "reports/deaths_lists.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/dispensary_person.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

namespace reports {

namespace {

const QString kTemplate = QStringLiteral("Умершие");
constexpr int kLastColumn = 25;

// `between` takes in both ends of the period; a patient without a date of death is not matched.
const QString kInPeriodSql = QStringLiteral(
    "Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.uid,k.dat_post_uch,"
    "k.data_smerti,ps.name as prich_smerti,k.mesto_smer,k.diag_patan,rai.name as raion,v.fam as vrach from karta k "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_vr v on k.cod_vr=v.cod_vr "
    "left join sp_prich_smerti ps on k.prich_smerti=ps.n_prsm "
    "Where k.data_smerti between :begin and :end Order By k.fam,k.Imja,k.otch");
// Goes by the register state, so patients without a date of death are listed too. The row has no
// prich_smerti and mesto_smer, which is why its list must be written with Cause::LeftAsTemplate.
const QString kAllSql = QStringLiteral(
    "Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.uid,k.dat_post_uch,"
    "k.data_smerti,k.diag_patan,rai.name as raion,v.fam as vrach from karta k "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_vr v on k.cod_vr=v.cod_vr "
    "Where k.PRIZ_UCH='2' Order By k.fam,k.Imja,k.otch");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// Whether the list prints the cause and place of death (columns 20, 21).
enum class Cause { Shown, LeftAsTemplate };

// Column 18 stays as the template has it.
void writeDeaths(ReportRun& run, const QString& heading, Cause cause)
{
    openReportTemplate(kTemplate);
    put(2, 1, heading);
    writePersonRows(run.driving(), hivTest(), kLastColumn, [cause](int row, db::Statement& p, const QVariant& nom) {
        put(row, 16, fieldText(p, "uid"));
        put(row, 17, fieldText(p, "dat_post_uch"));
        put(row, 19, fieldText(p, "data_smerti"));
        if (cause == Cause::Shown) {
            put(row, 20, fieldText(p, "prich_smerti"));
            put(row, 21, placeOfDeathText(fieldText(p, "mesto_smer")));
        }
        // The two visit cells keep the template's content when the patient has no visit with an
        // end date.
        writeVisit(row, 22, Visit::First, nom);
        writeVisit(row, 23, Visit::Last, nom);
        put(row, 24, fieldText(p, "vrach"));
        put(row, 25, fieldText(p, "diag_patan"));
    });
    showWorkbook();
}

}  // namespace

void deathsInPeriod()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!askPeriod()) {
            // Reached only when the dialog is cancelled, before the driving query has been opened.
            run.keepTransaction();
            return;
        }
        if (run.openDriving(kInPeriodSql, {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}}))
            writeDeaths(run, periodText(PeriodBegin, PeriodEnd), Cause::Shown);
    });
}

void allDeaths()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        // A blank over the template's period line.
        if (run.openDriving(kAllSql, {}))
            writeDeaths(run, QStringLiteral(" "), Cause::LeftAsTemplate);
    });
}

}  // namespace reports
