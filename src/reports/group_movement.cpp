/*
 * Builds a workbook of two sheets for one contingent and period: a list of persons, then counts by
 * reason. groupMovement asks for both choices, opens the list's statement and loads the template
 * only if there are rows. writeList and writeCounts each activate their sheet first, since
 * ExcelApp.Cells addresses the active one. The counts do not come from the list; they are queried
 * afresh for every reason, with the same contingent and period binds.
 */
#include "reports/group_movement.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/dispensary_person.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

namespace reports {

namespace {

constexpr int16_t kMovementMode = 77;
constexpr int kLastListColumn = 33;
constexpr int kFirstCountRow = 5;

// The cause of death is read by its name only, so that the row has one
// column named prich_smerti.
const QString kMovementSql = QStringLiteral(
    "Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.uid,k.dat_snyat_uch,"
    "k.data_smerti,k.mesto_smer,k.diag_patan,rai.name as raion,eu.dat_reg_epid,eu.mesto_reg,"
    "v.fam as vrach,ku.name as Kontin,gr.name as grup,an.name as anam,pp.name as prich_post,ps.name as prich_snyat,"
    "psm.Name as prich_smerti from karta k left join sp_raion rai on k.cod_raion=rai.cod_raion "
    "left join sp_vr v on k.vr_epid=v.cod_vr  join Epid_uchet eu on k.nom=eu.nom and eu.n_ku=:ku "
    "left join SP_kontuch ku on eu.n_ku=ku.n_ku left join SP_GR_epid gr on eu.n_grepid=gr.n_grepid "
    "left join SP_Epid_anam an on eu.n_epid=an.n_epid left join sp_prich_post_uch pp on eu.prich_post_uch=pp.n_ppu "
    "left join sp_prich_snyat_uch ps on k.prich_snyat_uch=ps.n_psu "
    "left join sp_prich_smerti psm on k.prich_smerti=psm.n_prsm "
    "where ((eu.dat_reg_epid between :begin and :end) or (k.dat_snyat_uch between :begin and :end) "
    "or (k.data_smerti between :begin and :end)) Order By k.fam,k.Imja,k.otch");

const QString kRegistrationReasonsSql = QStringLiteral("Select * from sp_prich_post_uch pp Order By pp.n_ppu");
// Contingent, reason and date must hold for the same registration. Because of "exists", a patient
// with two such registrations counts once.
const QString kRegisteredSql =
    QStringLiteral("Select count(*) as kol from karta k Where exists (Select * from Epid_uchet e Where e.nom=k.nom "
                   "and e.n_ku=:ku and e.prich_post_uch=:reason and e.dat_reg_epid between :begin and :end)");
const QString kDeregistrationReasonsSql = QStringLiteral("Select * from sp_prich_snyat_uch ps Order By ps.n_psu");
// Counted within the contingent, as every other count of the report.
const QString kDeregisteredSql = QStringLiteral(
    "Select count(*) as kol from karta k Where k.prich_snyat_uch=:reason and k.dat_snyat_uch between :begin and :end "
    "and exists (Select * from Epid_uchet e Where e.nom=k.nom and e.n_ku=:ku)");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// The three binds that the list and both count queries have in common; writeReasons adds :reason
// for the counts.
Binds contingentBinds(const QString& contingent)
{
    return {
        {QStringLiteral("ku"), contingent}, {QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

void writeList(db::Statement& p, const QString& contingent)
{
    // Must come before the first put, otherwise the text would land on whichever sheet is active.
    ExcelApp.Sheets(QStringLiteral("Лист2")).Activate();
    put(2, 1, periodText(PeriodBegin, PeriodEnd));
    put(3, 1, ChooserText);
    // Columns 19 and 20 stay as the template has them.
    writePersonRows(p, contingentTest(contingent), kLastListColumn, [](int row, db::Statement& p, const QVariant& nom) {
        put(row, 16, fieldText(p, "uid"));
        put(row, 17, fieldText(p, "dat_reg_epid"));
        put(row, 18, fieldText(p, "Mesto_reg"));
        put(row, 21, fieldText(p, "anam"));
        put(row, 22, fieldText(p, "grup"));
        put(row, 23, fieldText(p, "dat_reg_epid"));
        put(row, 24, fieldText(p, "prich_post"));
        put(row, 25, fieldText(p, "dat_snyat_uch"));
        put(row, 26, fieldText(p, "prich_snyat"));
        put(row, 27, fieldText(p, "data_smerti"));
        put(row, 28, fieldText(p, "prich_smerti"));
        put(row, 29, placeOfDeathText(fieldText(p, "mesto_smer")));
        writeVisit(row, 30, Visit::First, nom);
        writeVisit(row, 31, Visit::Last, nom);
        put(row, 32, fieldText(p, "vrach"));
        put(row, 33, fieldText(p, "diag_patan"));
    });
    ExcelApp.Range("A1").Select();
}

// One row per reason of the book from `row`: its name, and in `column` the
// count of its patients when there are any. Returns the row after the last.
int writeReasons(int row, const QString& reasonsSql, const char* key, const QString& countSql, int column,
                 const QString& contingent)
{
    // The book stays open on IBSQL1 during the loop, so the counts run on IBSQL2. `key` names the
    // book's key column, whose value becomes :reason.
    db::Statement& reasons = dmV->IBSQL1;
    execStatement(reasons, reasonsSql, {});
    for (; !reasons.eof(); reasons.next(), ++row) {
        stepProgress();
        put(row, 1, fieldText(reasons, "Name"));
        Binds binds = contingentBinds(contingent);
        binds.push_back({QStringLiteral("reason"), reasons.fieldByName(QString::fromLatin1(key)).value()});
        readFirstRow(dmV->IBSQL2, countSql, binds, [row, column](db::Statement& c) {
            // A zero is not written, which leaves the cell as the template has it.
            if (const qint64 count = c.fieldByName(QStringLiteral("kol")).asInteger(); count > 0)
                ExcelApp.Cells(row, column) = count;
        });
    }
    // Closed here because writeCounts calls this function twice in a row on the same statement.
    reasons.close();
    return row;
}

void writeCounts(const QString& contingent)
{
    ExcelApp.Sheets(QStringLiteral("Лист1")).Activate();
    put(2, 1, periodText(PeriodBegin, PeriodEnd));
    // The second book continues where the first ends: four registration reasons fill rows 5 to 8
    // and return 9, so the deregistration reasons start on row 9. Their counts go to column 3,
    // those of the first book to column 2.
    const int registrationEnd =
        writeReasons(kFirstCountRow, kRegistrationReasonsSql, "n_ppu", kRegisteredSql, 2, contingent);
    const int end = writeReasons(registrationEnd, kDeregistrationReasonsSql, "n_psu", kDeregisteredSql, 3, contingent);
    if (end > kFirstCountRow)
        frameBlock(kFirstCountRow, 1, end - 1, end > registrationEnd ? 3 : 1);
}

}  // namespace

void groupMovement()
{
    MenuMode = kMovementMode;
    runReport(TransactionMode::Own, [](ReportRun& run) {
        bool chosen = false;
        if (askPeriod())
            runChosen(kMovementMode, QStringLiteral("Контингент учета"), [&](const QString& contingent) {
                // Set before the statement is opened, so that a period without rows still counts
                // as chosen. The transaction is kept only when this callback did not run at all.
                chosen = true;
                if (!run.openDriving(kMovementSql, contingentBinds(contingent)))
                    return;
                openReportTemplate(QStringLiteral("Движение_дисп_группы"));
                writeList(run.driving(), contingent);
                // Written last, so "Лист1" is the active sheet when the workbook is shown.
                writeCounts(contingent);
                showWorkbook();
            });
        // A period or contingent not given leaves the transaction as the start left it.
        if (!chosen)
            run.keepTransaction();
    });
}

}  // namespace reports
