/*
 * Fills the four sheets of one template with two kinds of table, each built once for all patients
 * and once for those with a first visit in the period. hepatitisCentreLists goes through kSheets,
 * activates a sheet and calls its builder, Str1 for the grouped counts or Str2 for the persons.
 * Both builders run their main query on IBSQL1 and keep it open while the look-ups for a row use
 * IBSQL2. The kind "0" or "1" shapes the SQL text and the binds together, and the two must agree.
 */
#include "reports/hepatitis_lists.h"

#include "data/data_module.h"
#include "reports/diagnosis_signs.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"

#include <QStringList>

namespace reports {

namespace {

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;

// Codes compare as text, so B15, B18.1 and B19.9 all fall in the range. The outer brackets matter:
// the condition is appended after "and" and, in kOtherDiagnosisSql, after "not". Queries using it
// must call diag7 d7.
const QString kHepatitis = QStringLiteral("((d7.kod between 'B15' and 'B19.9') or (d7.kod in ('Z20.5','Z22.5')))");
// Ties the visit to k.nom, so the outer query must call karta k and bind :begin and :end.
const QString kFirstVisitInPeriod = QStringLiteral(
    "exists (select h.nom from hist_bol h where h.nom=k.nom and h.vpervye='0' and h.date_pos between :begin and :end)");

bool firstVisitsOnly(const QString& kind)
{
    return kind == QLatin1String("1");
}

Binds periodBinds()
{
    return {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// The sheet's statement on IBSQL1; false, after "Нет данных.", without rows.
bool openSheetRows(const QString& sql, const QString& kind)
{
    put(3, 2, periodText(PeriodBegin, PeriodEnd));
    // :begin and :end occur in the main queries only with the first-visit condition, so for the
    // other kind no binds are passed.
    execStatement(dmV->IBSQL1, sql, firstVisitsOnly(kind) ? periodBinds() : Binds{});
    if (!dmV->IBSQL1.eof())
        return true;
    showNoData();
    return false;
}

// --- grouped sheet

const char* const kGenotype = "p.n_prdiag in (2,4,5,6)";
// The numbers in kGenotype, kActivity and kFibrosis repeat those in the joins p1, p2 and p3 of
// groupsSql. Change them together, or the visits will be counted for other signs than the groups
// show.
const char* const kActivity = "p.n_prdiag=1";
const char* const kFibrosis = "p.n_prdiag=3";

// Left joins keep a diagnosis that lacks a sign, and GROUP BY gathers the NULL results into one
// group, which signCondition later sees as an empty value. Since count(*) counts joined rows, a
// diagnosis with two different genotype results appears in two groups.
QString groupsSql(const QString& kind)
{
    QStringList sql{
        QStringLiteral("select d7.kod, d7.Name, p1.result as genotip, p2.result as activ, p3.result as fibroz,"
                       " count(*) as KOL_pac"),
        QStringLiteral("from karta k join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7 and ")
            + kHepatitis,
        QStringLiteral("left join priz_diag p1 on d.nom_dp=p1.nom_dp and p1.n_prdiag in (2,4,5,6)"),
        QStringLiteral("left join priz_diag p2 on d.nom_dp=p2.nom_dp and p2.n_prdiag=1"),
        QStringLiteral("left join priz_diag p3 on d.nom_dp=p3.nom_dp and p3.n_prdiag=3"),
    };
    if (firstVisitsOnly(kind))
        sql << QStringLiteral("where ") + kFirstVisitInPeriod;
    sql << QStringLiteral("group by d7.kod, d7.Name, p1.result, p2.result, p3.result"
                          " order by d7.kod, p1.result, p2.result, p3.result");
    return sql.join(QLatin1Char('\n'));
}

// The patient has the sign with the group's value; for a group without a
// value, the sign without a value or no such sign at all.
QString signCondition(const char* sign, const QString& value, const QString& parameter, Binds& binds)
{
    const QString ofPatient = QStringLiteral("select * from priz_diag p where p.nom=k.nom and %1").arg(QLatin1String(sign));
    // Nothing is bound here because the text has no parameter. Both %1 are replaced by the same
    // subquery.
    if (value.isEmpty())
        return QStringLiteral("(exists (%1 and p.result is null) or not exists (%1))").arg(ofPatient);
    // For the value "1b" and the parameter "genotip" the condition ends in "p.result=:genotip" and
    // the pair goes into the binds. The parameter name must therefore be unique within the query.
    binds.push_back({parameter, value});
    return QStringLiteral("exists (%1 and p.result=:%2)").arg(ofPatient, parameter);
}

// The visits in the period of the group's patients.
int groupVisits(db::Statement& group, const QString& kind)
{
    // The period is bound for both kinds, since visits are counted within it in either case.
    Binds binds = periodBinds();
    binds.push_back({QStringLiteral("kod"), fieldText(group, "kod")});
    // This piece holds the select and the start of the where clause; whatever is added later is a
    // bare condition, joined with " and ".
    QStringList sql{QStringLiteral(
        "select count(*) as Kol_obr from hist_bol h, karta k, diag_pacien d, diag7 d7 "
        "where h.date_pos between :begin and :end and k.nom=h.nom and h.nom=d.nom and d.nom7=d7.nom7 and d7.kod=:kod")};
    // Limits the patients, not the visits: a patient with a first visit in the period has the
    // later visits of that period counted too.
    if (firstVisitsOnly(kind))
        sql << QStringLiteral("exists (select * from hist_bol h1 where h1.nom=h.nom and h1.vpervye='0'"
                              " and h1.date_pos between :begin and :end)");
    sql << signCondition(kGenotype, fieldText(group, "genotip"), QStringLiteral("genotip"), binds)
        << signCondition(kActivity, fieldText(group, "activ"), QStringLiteral("activ"), binds)
        << signCondition(kFibrosis, fieldText(group, "fibroz"), QStringLiteral("fibroz"), binds);
    int visits = 0;
    readFirstRow(dmV->IBSQL2, sql.join(QStringLiteral(" and ")), binds,
                 [&visits](db::Statement& c) { visits = c.fieldByName(QStringLiteral("Kol_obr")).asInteger(); });
    return visits;
}

// --- person sheet

QString personsSql(const QString& kind)
{
    QStringList sql{
        QStringLiteral("select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, k.pr_live, k.nas_punkt, k.adres,"
                       " k.diag_soput, k.priz_uch, k.dat_snyat_uch, r.name as raion, sp.name as priver,"
                       " d.nom_dp, d7.kod, d7.Name as diag, d.dopoln, d.oslog, d.data_diag, d.dat_post_uch as dat_post,"
                       " pp.name as protiv_pokaz, ep.name as epid_anam_name, ss.name as soc_status_name"),
        QStringLiteral("from karta k left join sp_raion r on k.cod_raion=r.cod_raion"),
        QStringLiteral("left join sp_soc_status ss on k.n_ss=ss.n_ss"),
        QStringLiteral("left join sp_priver_lech sp on k.n_prlech=sp.n_prlech"),
        QStringLiteral("join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7 and ") + kHepatitis,
        QStringLiteral("left join sp_epid_anam ep on d.n_epid=ep.n_epid"),
        QStringLiteral("left join sp_protiv_pokaz pp on d.n_ppok=pp.n_ppok"),
    };
    if (firstVisitsOnly(kind))
        sql << QStringLiteral("where ") + kFirstVisitInPeriod;
    sql << QStringLiteral("order by k.fam, k.imja, k.otch, k.nom, d.nom_dp");
    return sql.join(QLatin1Char('\n'));
}

const QString kOtherDiagnosisSql = QStringLiteral(
    "select d7.kod, d7.Name from diag_pacien d join diag7 d7 on d.nom7=d7.nom7 and not ") + kHepatitis
    + QStringLiteral(" where d.nom=:nom order by d.nom_dp");
// min returns a row even for a patient without visits; its NULL leaves column 26 empty.
const QString kFirstVisitSql = QStringLiteral("select min(h.date_pos) as dat1 from hist_bol h where h.nom=:nom");
// Takes the visits on the patient's latest date. Several on that day all match, and readFirstRow
// uses one of them.
const QString kLastVisitSql = QStringLiteral(
    "select h.date_pos, h.shema_lech, h.pr_end, r.name as Result, i.name as Ishod from hist_bol h "
    "left join sp_result r on h.cod_res=r.cod_res left join sp_ishod i on h.cod_ish=i.cod_ish "
    "where h.nom=:nom and h.date_pos=(select max(h1.date_pos) from hist_bol h1 where h1.nom=h.nom)");

void writePerson(int row, db::Statement& p)
{
    const QVariant nom = p.fieldByName(QStringLiteral("nom")).value();
    const Binds ofPatient{{QStringLiteral("nom"), nom}};
    // The five names fill columns 2 to 6 in this order; inserting one would shift the rest onto
    // column 7.
    int column = 2;
    for (const char* name : {"fam", "imja", "otch", "pol", "vozr"})
        put(row, column++, fieldText(p, name));
    // Column 6 shows vozr as stored; this cell takes the same column as a date and gives the full
    // years up to today.
    ExcelApp.Cells(row, 7) = text::wholeYears(p.fieldByName(QStringLiteral("vozr")).asDate(), QDate::currentDate());
    put(row, 8, codeText(CodedColumn::PlaceOfLiving, fieldText(p, "pr_live")));
    put(row, 9, fieldText(p, "raion"));
    put(row, 10, fieldText(p, "nas_punkt") + QStringLiteral(", ") + fieldText(p, "adres"));
    put(row, 11, fieldText(p, "kod"));
    put(row, 12, fieldText(p, "diag"));
    // Looked up by the key of this row's diagnosis, so two rows of one patient can show different
    // signs.
    const DiagnosisSigns signs = diagnosisSigns(p.fieldByName(QStringLiteral("nom_dp")).value());
    put(row, 13, signs.genotype);
    put(row, 14, signs.activity);
    put(row, 15, signs.fibrosis);
    put(row, 16, fieldText(p, "dopoln"));
    put(row, 17, fieldText(p, "data_diag"));
    put(row, 18, fieldText(p, "oslog"));
    readFirstRow(dmV->IBSQL2, kOtherDiagnosisSql, ofPatient, [row](db::Statement& d) {
        put(row, 19, fieldText(d, "kod") + QLatin1Char(' ') + fieldText(d, "Name"));
    });
    put(row, 20, fieldText(p, "diag_soput"));
    put(row, 21, fieldText(p, "dat_post"));
    put(row, 22, fieldText(p, "epid_anam_name"));
    put(row, 23, fieldText(p, "soc_status_name"));
    put(row, 24, codeText(CodedColumn::RegisterState, fieldText(p, "priz_uch")));
    put(row, 25, fieldText(p, "dat_snyat_uch"));
    readFirstRow(dmV->IBSQL2, kFirstVisitSql, ofPatient, [row](db::Statement& v) { put(row, 26, fieldText(v, "dat1")); });
    // A patient without visits leaves the last visit's cells empty.
    readFirstRow(dmV->IBSQL2, kLastVisitSql, ofPatient, [row](db::Statement& v) {
        put(row, 27, fieldText(v, "date_pos"));
        put(row, 28, fieldText(v, "shema_lech"));
        put(row, 31, codeText(CodedColumn::VisitEnded, fieldText(v, "pr_end")));
        put(row, 32, fieldText(v, "Result"));
        put(row, 33, fieldText(v, "Ishod"));
    });
    // Columns 29 and 30 come from the person's row, not from the last visit, so they are filled
    // even without visits.
    put(row, 29, fieldText(p, "priver"));
    put(row, 30, fieldText(p, "protiv_pokaz"));
}

struct Sheet {
    const char* name;
    void (*build)(const QString& kind);
    const char* kind;
};

// The names must equal the template's sheet names, as the sheets are found by them. The first
// entry is also the sheet shown at the end.
const Sheet kSheets[] = {
    {"Состоящие на учёте1", Str1, "0"},
    {"Состоящие на учёте2", Str2, "0"},
    {"Первичные1", Str1, "1"},
    {"Первичные2", Str2, "1"},
};

}  // namespace

// Writes to the active sheet for the period already chosen, so both must be set before the call.
// The group's row on IBSQL1 stays current while groupVisits reads its values.
void Str1(const QString& kind)
{
    if (!openSheetRows(groupsSql(kind), kind))
        return;
    showProgress(kProgressMaximum);
    db::Statement& groups = dmV->IBSQL1;
    for (int row = kFirstRow; !groups.eof(); groups.next(), ++row) {
        stepProgress();
        int column = 2;
        for (const char* name : {"kod", "Name", "genotip", "activ", "fibroz"})
            put(row, column++, fieldText(groups, name));
        ExcelApp.Cells(row, 7) = groups.fieldByName(QStringLiteral("KOL_pac")).asInteger();
        ExcelApp.Cells(row, 8) = groupVisits(groups, kind);
    }
}

void Str2(const QString& kind)
{
    if (!openSheetRows(personsSql(kind), kind))
        return;
    showProgress(kProgressMaximum);
    db::Statement& persons = dmV->IBSQL1;
    for (int row = kFirstRow; !persons.eof(); persons.next(), ++row) {
        stepProgress();
        writePerson(row, persons);
    }
}

void hepatitisCentreLists()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!askPeriod()) {
            // Without a period nothing has been queried or opened yet, so the run ends here before
            // the template is loaded.
            run.keepTransaction();
            return;
        }
        openReportTemplate(QStringLiteral("Отчёт гепатоцентр_2"));
        // A sheet without rows only ends its own builder; the loop goes on with the next one.
        for (const Sheet& sheet : kSheets) {
            ExcelApp.Sheets(QString::fromUtf8(sheet.name)).Activate();
            sheet.build(QLatin1String(sheet.kind));
        }
        // The loop leaves the last sheet active, so the first is activated again before the
        // workbook is shown.
        ExcelApp.Sheets(QString::fromUtf8(kSheets[0].name)).Activate();
        ExcelApp.Cells.Select();
        showWorkbook();
    });
}

}  // namespace reports
