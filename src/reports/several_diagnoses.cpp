/*
 * Lists the patients who are not marked '2' in priz_uch and have at least two diagnoses, giving
 * each diagnosis a row of its own. severalDiagnoses walks the driving query; for each patient
 * writePatient fills the patient and visit columns of the first row, then writeDiagnoses fills the
 * diagnosis columns from that same row down. Both run their look-ups on the shared statement
 * IBSQL2, so one look-up has to end before the next begins. The signs of a diagnosis come from a
 * separate dataset, IBQuery30, because they are read while IBSQL2 is still on the diagnosis.
 */
#include "reports/clinic_work.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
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

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;
// The settlement and address have a column of their own after the last
// visit's columns, since column 10 holds the first diagnosis's code.
constexpr int kAddressColumn = 28;

// Living patients with two diagnosis rows or more.
const QString kPatientsSql = QStringLiteral(
    "Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.dat_post_uch,"
    "k.dat_snyat_uch,k.priz_uch,count(d.nom7) from karta k join diag_pacien d on k.nom=d.nom "
    "Where (k.priz_uch<>'2' or k.priz_uch is null) "
    "group by k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.dat_post_uch,"
    "k.dat_snyat_uch,k.priz_uch having count(d.nom7)>=2 Order By k.fam,k.Imja,k.otch");

// Left joins from karta keep the patient's row when a reference is not filled in, so one missing
// district does not also lose the social status.
const QString kBooksSql = QStringLiteral(
    "Select rai.name as raion,pr.name as priver,ss.name as Soc_Status from karta k "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_priver_lech pr on k.n_prlech=pr.n_prlech "
    "left join sp_soc_status ss on k.n_ss=ss.n_ss Where k.nom=:nom");

// The visit whose end is the patient's last.
const QString kLastVisitSql =
    QStringLiteral("Select h.date_pos as posl,h.shema_lech,h.pr_end,r.Name as result,i.name as ishod from hist_bol h "
                   "left join sp_result r on h.cod_res=r.cod_res left join sp_ishod i on h.cod_ish=i.cod_ish "
                   "Where h.nom=:nom and h.date_vip=(Select max(h1.date_vip) from hist_bol h1 Where h1.nom=h.nom)");

// In the order they were entered.
const QString kDiagnosesSql = QStringLiteral(
    "Select d7.kod,d7.name,d.nom_dp,d.oslog,d.data_diag,d.dopoln,san.name as epid_anam,spp.name as protiv_pokaz "
    "from diag_pacien d join diag7 d7 on d.nom7=d7.nom7 left join sp_epid_anam san on d.n_epid=san.n_epid "
    "left join sp_protiv_pokaz spp on d.n_ppok=spp.n_ppok Where d.nom=:nom Order by d.nom_dp");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// Any other code, the empty one included, gives empty text.
QString visitEnded(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("не закончен");
    if (code == QLatin1String("1"))
        return QStringLiteral("закончен");
    return QString();
}

// The diagnosis's name, then each of its signs with a value (the data
// module's sign dataset, in the signs' order) as " name: value;", then
// its addition, trimmed and with CR LF turned to CR.
QString diagnosisText(db::Statement& d)
{
    db::Query& signs = dmV->IBQuery30;
    // The dataset keeps its SQL between calls and gets only a new nom_dp. Closing it first makes
    // the open below run the query for this diagnosis instead of staying on the previous one's
    // signs.
    signs.close();
    signs.paramByName(QStringLiteral("nom_dp")).setValue(d.fieldByName(QStringLiteral("nom_dp")).value());
    signs.open();
    // The name ends with a space and each sign starts with one. Name "A" with sign "B" of value
    // "5" gives "A  B: 5;", with two spaces after the name, and signs with an empty value are
    // skipped.
    QString text = fieldText(d, "name") + QLatin1Char(' ');
    for (; !signs.eof(); signs.next())
        if (const QString value = signs.fieldByName(QStringLiteral("RESULT")).asString(); !value.isEmpty())
            text += QLatin1Char(' ') + signs.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(": ") +
                    value + QLatin1Char(';');
    // The text is trimmed before the test, so an addition of blanks alone adds nothing.
    if (const QString addition = fieldText(d, "dopoln").trimmed(); !addition.isEmpty())
        text += QLatin1Char(' ') + QString(addition).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return text;
}

// Fills only the first of the patient's rows. The columns left out here (10 to 13, 16 and 24)
// belong to writeDiagnoses.
void writePatient(int row, db::Statement& p)
{
    // One set of binds serves both look-ups below, and its only value is also the patient number
    // handed to writeVisit.
    const Binds ofPatient{{QStringLiteral("nom"), p.fieldByName(QStringLiteral("nom")).value()}};
    put(row, 2, fieldText(p, "fam"));
    put(row, 3, fieldText(p, "imja"));
    put(row, 4, fieldText(p, "otch"));
    put(row, 5, fieldText(p, "pol"));
    // The field vozr is read as a date, and the age is counted in whole years at the end of the
    // period, not at today's date.
    ExcelApp.Cells(row, 6) = text::wholeYears(p.fieldByName(QStringLiteral("vozr")).asDate(), PeriodEnd);
    const QString place = fieldText(p, "pr_live");
    put(row, 7, codeText(CodedColumn::PlaceOfLiving, place));
    if (place == QLatin1String("0") || place == QLatin1String("1"))
        put(row, 8, codeText(CodedColumn::PlaceOfLiving, place));
    put(row, kAddressColumn, fieldText(p, "nas_punkt") + QLatin1Char(' ') + fieldText(p, "adres"));
    put(row, 14, fieldText(p, "diag_soput"));
    put(row, 15, fieldText(p, "dat_post_uch"));
    put(row, 18, codeText(CodedColumn::RegisterState, fieldText(p, "priz_uch")));
    put(row, 19, fieldText(p, "dat_snyat_uch"));
    readFirstRow(dmV->IBSQL2, kBooksSql, ofPatient, [&](db::Statement& b) {
        put(row, 9, fieldText(b, "raion"));
        put(row, 17, fieldText(b, "Soc_Status"));
        put(row, 23, fieldText(b, "priver"));
    });
    writeVisit(row, 20, Visit::First, ofPatient.front().second);
    // Several visits may share the latest date_vip; only the first row returned is written, so the
    // cells never mix two visits.
    readFirstRow(dmV->IBSQL2, kLastVisitSql, ofPatient, [&](db::Statement& v) {
        put(row, 21, fieldText(v, "posl"));
        put(row, 22, fieldText(v, "shema_lech"));
        put(row, 25, visitEnded(fieldText(v, "pr_end")));
        put(row, 26, fieldText(v, "result"));
        put(row, 27, fieldText(v, "ishod"));
    });
}

// One row per diagnosis of the patient from `row` on; returns the row after
// the last.
int writeDiagnoses(int row, db::Statement& p)
{
    // This statement stays open during the whole loop, so nothing called from the loop may use
    // IBSQL2. diagnosisText keeps to this by reading the signs through IBQuery30.
    db::Statement& d = dmV->IBSQL2;
    execStatement(d, kDiagnosesSql, {{QStringLiteral("nom"), p.fieldByName(QStringLiteral("nom")).value()}});
    // The row advances with each diagnosis: three diagnoses starting at row 6 fill rows 6 to 8,
    // and 9 is returned for the next patient.
    for (; !d.eof(); d.next(), ++row) {
        put(row, 10, fieldText(d, "kod"));
        put(row, 11, diagnosisText(d));
        put(row, 12, fieldText(d, "data_diag"));
        put(row, 13, fieldText(d, "oslog"));
        put(row, 16, fieldText(d, "epid_anam"));
        put(row, 24, fieldText(d, "protiv_pokaz"));
    }
    // Frees IBSQL2 for the look-ups of the next patient.
    d.close();
    return row;
}

}  // namespace

// The period does not select patients, since kPatientsSql has no parameters. It supplies the
// heading and the date at which ages are counted.
void severalDiagnoses()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!askPeriod()) {
            run.keepTransaction();
            return;
        }
        if (!run.openDriving(kPatientsSql, {}))
            return;
        openReportTemplate(QStringLiteral("Несколько_диагнозов"));
        ExcelApp.Cells(3, 2) = periodText(PeriodBegin, PeriodEnd);
        showProgress(kProgressMaximum);
        db::Statement& patients = run.driving();
        // The loop header does not advance the row. writePatient leaves it in place so that the
        // first diagnosis shares the patient's row, and writeDiagnoses returns where the next
        // patient starts.
        for (int row = kFirstRow; !patients.eof(); patients.next()) {
            writePatient(row, patients);
            row = writeDiagnoses(row, patients);
            stepProgress();
        }
        showWorkbook();
    });
}

}  // namespace reports
