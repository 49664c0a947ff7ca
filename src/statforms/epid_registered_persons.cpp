/*
 * Fills the active sheet with a row for each fetched registration of a contingent.
 * registeredPersonsSheet writes the titles and opens the driving query, then hands each row to
 * writePerson, which copies the ready fields, adds ages, coded texts and the diagnosis name, and
 * ends with writeCases for the patient's case history. The driving statement stays open
 * throughout, so the lookups run on dmV->IBSQL2 and dmV->IBSQL3. ChooserText, PeriodBegin and
 * PeriodEnd are shared settings that must be set before the call.
 */
#include "statforms/epid_registered_persons.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

#include <QStringList>

namespace statforms {

namespace {

constexpr int kFirstRow = 6;
// Passed on before a row is read, so it is a fixed scale for the bar and not the number of
// persons.
constexpr int kProgressMaximum = 100;

// The latest course record of the period joins on its date, so a person
// with two records of that date fills two rows, as one with two
// citizenship addresses does.
const QString kPersonsSql = QStringLiteral(
    "select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, g.name as gos, k.pr_live, rai.name as raion, "
    "k.nas_punkt, k.adres, ob.name as obr, ss.name as soc_status, sp.name as sem_pol, k.dat_post_uch, "
    "k.dat_snyat_uch, sn.name as prich_sn, kont.name as kontin, gr.name as grup, ep.mkb, stad.name as stadia, "
    "erz.dat_sost, ep.dat_reg_epid, po.name as prich_post, ep.mesto_reg, cv.cod as cod_vyv, cz.cod as cod_zar, "
    "pz.name as put_zar, ep.him_profil, sost.name as sost, erz.prim, k.dat_sled, sy.name as sled "
    "from karta k "
    "left join adres_bol a on a.nom=k.nom and a.priz='1' "
    "left join sp_gos g on a.cod_gos=g.cod_gos "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion "
    "left join sp_obraz ob on k.n_obr=ob.n_obr "
    "left join sp_soc_status ss on k.n_ss=ss.n_ss "
    "left join sp_sempol sp on k.n_sem=sp.n_sem "
    "left join epid_uchet ep on ep.nom=k.nom "
    "left join sp_kontuch kont on ep.n_ku=kont.n_ku "
    "left join sp_gr_epid gr on ep.n_grepid=gr.n_grepid "
    "left join sp_prich_post_uch po on ep.prich_post_uch=po.n_ppu "
    "left join sp_cod_vyv cv on ep.n_cvyv=cv.n_cvyv "
    "left join sp_zarag cz on ep.n_zar=cz.n_zar "
    "left join sp_epid_anam pz on ep.n_epid=pz.n_epid "
    "left join sp_prich_snyat_uch sn on k.prich_snyat_uch=sn.n_psu "
    "left join epid_raz_zab erz on erz.nom=k.nom and erz.dat_sost=(select max(ee.dat_sost) from epid_raz_zab ee "
    "where ee.nom=erz.nom and ee.dat_sost between :begin and :end) "
    "left join sp_stadia stad on erz.n_sta=stad.n_sta "
    "left join sp_sost sost on erz.n_sos=sost.n_sos "
    "left join sp_sled_yav sy on k.n_sy=sy.n_sy "
    "where ep.dat_reg_epid between :begin and :end and ep.n_ku=:ku "
    "order by k.fam");

const QString kDiagnosisNameSql = QStringLiteral("select name from diag7 d7 where d7.kod=:kod");
// An aggregate without grouping returns a row even for a patient with no cases, and dat1 is then
// null; writeCases tests for that.
const QString kFirstCaseSql = QStringLiteral("select min(date_pos) as dat1 from hist_bol h where h.nom=:nom");
// Only cases dated on the patient's latest date_pos match, so a patient with no dated case yields
// no row. The outer joins keep a case whose result or outcome code is empty or has no entry in its
// table.
const QString kLastCaseSql =
    QStringLiteral("select h.nom_h, h.date_pos, h.pr_end, r.name as result, i.name as ishod from hist_bol h "
                   "left join sp_result r on h.cod_res=r.cod_res left join sp_ishod i on h.cod_ish=i.cod_ish "
                   "where h.date_pos=(select max(h1.date_pos) from hist_bol h1 where h1.nom=h.nom) and h.nom=:nom");
// A feature whose n_prbol has no entry in sp_priz_bol drops out of the list, because the where
// clause matches the two tables.
const QString kCaseFeaturesSql =
    QStringLiteral("select s.name from priz_bol p, sp_priz_bol s where p.n_prbol=s.n_prbol and p.nom_h=:nom_h");

// Columns written as the row's field shows, in sheet order; the others are
// computed or looked up.
const std::pair<int, const char*> kTextColumns[] = {
    {2, "fam"},       {3, "imja"},          {4, "otch"},           {5, "pol"},
    {8, "gos"},       {10, "raion"},        {12, "obr"},           {13, "soc_status"},
    {14, "sem_pol"},  {15, "dat_post_uch"}, {16, "dat_snyat_uch"}, {17, "prich_sn"},
    {18, "kontin"},   {19, "grup"},         {20, "mkb"},           {22, "stadia"},
    {23, "dat_sost"}, {24, "dat_reg_epid"}, {25, "prich_post"},    {26, "mesto_reg"},
    {27, "cod_vyv"},  {28, "cod_zar"},      {29, "put_zar"},       {30, "him_profil"},
    {31, "sost"},     {32, "prim"},         {35, "dat_sled"},      {36, "sled"},
};

// The person's case with the latest date (the first fetched of that date).
struct LastCase {
    // Set only inside the row callback of readLastCase, so it stays false for a patient with no
    // dated case.
    bool found = false;
    QVariant key;
    QString date;
    QString ended;
    QString result;
    QString outcome;
};

LastCase readLastCase(const QVariant& person)
{
    LastCase last;
    reports::readFirstRow(dmV->IBSQL2, kLastCaseSql, {{QStringLiteral("nom"), person}}, [&last](db::Statement& h) {
        last.found = true;
        last.key = h.fieldByName(QStringLiteral("nom_h")).value();
        last.date = reports::cellText(h.fieldByName(QStringLiteral("date_pos")));
        last.ended =
            reports::codeText(reports::CodedColumn::VisitEnded, h.fieldByName(QStringLiteral("pr_end")).asString());
        last.result = h.fieldByName(QStringLiteral("result")).asString();
        last.outcome = h.fieldByName(QStringLiteral("ishod")).asString();
    });
    return last;
}

// The names of the case's features, joined with ", ".
QString caseFeatures(const QVariant& caseKey)
{
    db::Statement& s = dmV->IBSQL3;
    reports::execStatement(s, kCaseFeaturesSql, {{QStringLiteral("nom_h"), caseKey}});
    QStringList names;
    for (; !s.eof(); s.next())
        names << s.fieldByName(QStringLiteral("name")).asString();
    s.close();
    return names.join(QStringLiteral(", "));
}

// Columns 33 and 34 take the first and the last case date, so a patient with a single dated case
// gets the same date in both. Columns 34 and 37 to 40 depend on the last case and are skipped
// together when there is none.
void writeCases(int row, const QVariant& person)
{
    reports::readFirstRow(dmV->IBSQL2, kFirstCaseSql, {{QStringLiteral("nom"), person}}, [row](db::Statement& h) {
        if (const db::Field& first = h.fieldByName(QStringLiteral("dat1")); !first.isNull())
            ExcelApp.Cells(row, 33) = reports::cellText(first);
    });
    const LastCase last = readLastCase(person);
    if (!last.found)
        return;
    ExcelApp.Cells(row, 34) = last.date;
    ExcelApp.Cells(row, 37) = caseFeatures(last.key);
    ExcelApp.Cells(row, 38) = last.ended;
    ExcelApp.Cells(row, 39) = last.result;
    ExcelApp.Cells(row, 40) = last.outcome;
}

void writePerson(int row, db::Statement& p)
{
    for (const auto& [column, field] : kTextColumns)
        ExcelApp.Cells(row, column) = reports::cellText(p.fieldByName(QLatin1String(field)));
    // The field vozr is read as a date, and both ages are counted from it.
    const QDate birth = p.fieldByName(QStringLiteral("vozr")).asDate();
    // Column 6 takes the age at registration and column 7 the age today, the reverse of the order
    // in epid_report_base.cpp. Column 7 therefore depends on the day the report is run.
    ExcelApp.Cells(row, 6) = text::wholeYears(birth, p.fieldByName(QStringLiteral("dat_reg_epid")).asDate());
    ExcelApp.Cells(row, 7) = text::wholeYears(birth, QDate::currentDate());
    ExcelApp.Cells(row, 9) =
        reports::codeText(reports::CodedColumn::PlaceOfLiving, p.fieldByName(QStringLiteral("pr_live")).asString());
    ExcelApp.Cells(row, 11) = p.fieldByName(QStringLiteral("nas_punkt")).asString() + QStringLiteral(", ") +
                              p.fieldByName(QStringLiteral("adres")).asString();
    // kTextColumns already puts the code itself in column 20; its name is looked up row by row for
    // column 21 because kPersonsSql does not join diag7.
    reports::readFirstRow(dmV->IBSQL2, kDiagnosisNameSql,
                          {{QStringLiteral("kod"), p.fieldByName(QStringLiteral("mkb")).value()}},
                          [row](db::Statement& d) { ExcelApp.Cells(row, 21) = d.field(0).asString(); });
    writeCases(row, p.fieldByName(QStringLiteral("nom")).value());
}

}  // namespace

void registeredPersonsSheet(reports::ReportRun& run, const QString& contingent)
{
    ExcelApp.Cells(2, 2) = ChooserText;
    ExcelApp.Cells(3, 2) = reports::periodText(PeriodBegin, PeriodEnd);
    // The same :begin and :end serve both the registration filter and the choice of the latest
    // course record. A contingent text that is not a number becomes 0 in toInt. The titles above
    // are already written when this returns false.
    if (!run.openDriving(kPersonsSql, {{QStringLiteral("begin"), PeriodBegin},
                                       {QStringLiteral("end"), PeriodEnd},
                                       {QStringLiteral("ku"), contingent.toInt()}}))
        return;
    reports::showProgress(kProgressMaximum);
    db::Statement& persons = run.driving();
    for (int row = kFirstRow; !persons.eof(); persons.next(), ++row) {
        reports::stepProgress();
        writePerson(row, persons);
    }
}

}  // namespace statforms
