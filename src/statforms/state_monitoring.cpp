/*
 * Fills an Excel sheet from one driving query that holds the disease key and the asked period as
 * parameters. The rows arrive grouped by patient and newest first, so a single pass is enough:
 * patient cells are written when the patient changes, record cells on each row. RowNo, the period
 * and ExcelApp are shared state outside this code, so the template is opened and RowNo reset
 * before the first row is written.
 */
#include "statforms/state_monitoring.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

namespace statforms {

namespace {

// Rows 1 and 2 take the period and the disease name, so records must start below them.
constexpr int kFirstRow = 5;
// Must stay equal to the last column writeRecord fills, since the frame ends here.
constexpr int kLastColumn = 14;
constexpr int kProgressMaximum = 100;

// A record of the disease with a stage and a condition, listed when the
// patient has a record of the disease in the period with another stage or
// another code.
const QString kRecordsSql = QStringLiteral(
    "select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, k.pr_live, k.nas_punkt, k.adres, rai.name as raion, "
    "v.fam as vrach, er.dat_sost as dat, er.mkb, s.name as stadia, ss.name as sost "
    "from karta k "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion "
    "left join sp_vr v on k.vr_epid=v.cod_vr "
    "join epid_raz_zab er on k.nom=er.nom and er.n_zab=:zab "
    "join sp_stadia s on er.n_sta=s.n_sta "
    "join sp_sost ss on er.n_sos=ss.n_sos "
    "where (exists (select * from epid_raz_zab e where k.nom=e.nom and e.n_sta<>er.n_sta and e.n_zab=:zab "
    "and e.dat_sost between :begin and :end)) "
    "or (exists (select * from epid_raz_zab e where k.nom=e.nom and e.mkb<>er.mkb and e.n_zab=:zab "
    "and e.dat_sost between :begin and :end)) "
    "order by k.nom, er.dat_sost desc, er.mkb desc");

QString fieldText(db::Statement& s, const char* name)
{
    return reports::cellText(s.fieldByName(QLatin1String(name)));
}

// Columns 1 to 9, on the first row of a patient.
void writePatient(int row, db::Statement& r)
{
    ExcelApp.Cells(row, 1) = RowNo;
    ExcelApp.Cells(row, 2) = fieldText(r, "fam");
    ExcelApp.Cells(row, 3) = fieldText(r, "imja");
    ExcelApp.Cells(row, 4) = fieldText(r, "otch");
    ExcelApp.Cells(row, 5) = fieldText(r, "pol");
    ExcelApp.Cells(row, 6) = text::wholeYears(r.fieldByName(QStringLiteral("vozr")).asDate(), QDate::currentDate());
    // The vozr field is read as a date and the years are counted from it to today, so the age does
    // not depend on the chosen period.
    ExcelApp.Cells(row, 7) = reports::codeText(reports::CodedColumn::PlaceOfLiving, fieldText(r, "pr_live"));
    ExcelApp.Cells(row, 8) = fieldText(r, "raion");
    ExcelApp.Cells(row, 9) = fieldText(r, "nas_punkt") + QLatin1Char(' ') + fieldText(r, "adres");
}

// Columns 10 to 14, on every row.
void writeRecord(int row, db::Statement& r)
{
    ExcelApp.Cells(row, 10) = fieldText(r, "mkb");
    ExcelApp.Cells(row, 11) = fieldText(r, "stadia");
    if (!r.fieldByName(QStringLiteral("dat")).isNull())
        ExcelApp.Cells(row, 12) = fieldText(r, "dat");
    ExcelApp.Cells(row, 13) = fieldText(r, "sost");
    ExcelApp.Cells(row, 14) = fieldText(r, "vrach");
}

}  // namespace

void Monitoring_Sost(const QString& disease)
{
    // In the condition below askPeriod stands first, so the period is read for the query only once
    // it has been answered. Text that is not a number makes toInt give 0 as the disease key.
    reports::runReport(reports::TransactionMode::Own, [&](reports::ReportRun& run) {
        // Left or empty, the report leaves the transaction it started for
        // the next command to end.
        if (!reports::askPeriod() || !run.openDriving(kRecordsSql, {{QStringLiteral("zab"), disease.toInt()},
                                                                    {QStringLiteral("begin"), PeriodBegin},
                                                                    {QStringLiteral("end"), PeriodEnd}})) {
            run.keepTransaction();
            return;
        }
        reports::openReportTemplate(QStringLiteral("Мониторинг состояния"));
        ExcelApp.Cells(1, 1) = reports::periodText(PeriodBegin, PeriodEnd);
        ExcelApp.Cells(2, 1) = ChooserText;
        RowNo = 0;
        // Must be a value no patient number has, because a first record equal to it would get
        // neither a number nor patient cells.
        QString patient = QStringLiteral("0");
        reports::showProgress(kProgressMaximum);
        db::Statement& records = run.driving();
        int row = kFirstRow;
        for (; !records.eof(); records.next(), ++row) {
            reports::stepProgress();
            // Comparing with the previous row only is enough because the query sorts by k.nom.
            // Patients 7, 7, 9 land on rows 5, 6, 7, with patient cells on rows 5 and 7 numbered 1
            // and 2.
            if (const QString nom = records.fieldByName(QStringLiteral("nom")).asString(); nom != patient) {
                ++RowNo;
                patient = nom;
                writePatient(row, records);
            }
            writeRecord(row, records);
        }
        // The loop leaves row one past the last record: three records end with row 8, and the
        // frame covers rows 5 to 7.
        reports::frameBlock(kFirstRow, 1, row - 1, kLastColumn);
        reports::showWorkbook();
    });
}

}  // namespace statforms
