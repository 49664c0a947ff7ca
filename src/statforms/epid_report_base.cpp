/*
 * Runs a report from its EpidReport description. runEpidReport asks for the period if the report
 * needs one, turns the shared settings into one set of binds and takes one of two paths: the
 * per-person sheet alone, or the grouped counts and then the per-person sheet. Both paths look for
 * data before opening the template, so an empty result opens no workbook. dmV->IBSQL1 carries the
 * rows being written and dmV->IBSQL2 the lookups made for each person, so a lookup must not touch
 * IBSQL1 while its rows are being read.
 */
#include "statforms/epid_report_base.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "platform/ui/message_box.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"
#include "statforms/statistical_module.h"

#include <QStringList>
#include <functional>

namespace statforms {

namespace {

using reports::fieldText;

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;
// The column of the last case's date. writePerson and lastColumn both count the report's own
// columns from here, so the cells and the frame move together.
constexpr int kPersonBlockEnd = 23;

const QString kPersonSheet = QStringLiteral("Состоящие на учёте");

const QString kPersonColumns =
    QStringLiteral("select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, g.name as gos, g1.name as strana,"
                   " obl.name as oblast, e.mkb, e.dat_reg_epid, a1.raion, a1.nas_punkt, a1.adres, obr.name as obr,"
                   " ss.name as soc_stat, sem.name as sem, k.dat_post_uch, k.dat_snyat_uch, prich.name as prich");
const QString kPersonBooks = QStringLiteral(
    "left join sp_obraz obr on k.n_obr=obr.n_obr left join sp_sempol sem on k.n_sem=sem.n_sem\n"
    "left join sp_soc_status ss on k.n_ss=ss.n_ss left join sp_prich_snyat_uch prich on k.prich_snyat_uch=prich.n_psu");

// The codes of the patient's other registrations, any contingent, any date.
const QString kOtherCodesSql =
    QStringLiteral("select e.mkb from epid_uchet e where e.nom=:nom and e.mkb<>:mkb order by e.n_epuch");
// The patient's last case; of several on its date, the first entered.
const QString kLastCaseSql =
    QStringLiteral("select h.date_pos, h.pr_end, re.name as result, ish.name as ishod from hist_bol h "
                   "left join sp_result re on h.cod_res=re.cod_res left join sp_ishod ish on h.cod_ish=ish.cod_ish "
                   "where h.nom=:nom and h.date_pos=(select max(h1.date_pos) from hist_bol h1 where h1.nom=:nom) "
                   "order by h.nom_h");

struct LastCase {
    QString date;
    QString ended;
    QString result;
    QString outcome;
};

// A cell gets a text only when there is one; an empty one stays as the
// template has it.
void put(int row, int column, const QString& text)
{
    if (!text.isEmpty())
        ExcelApp.Cells(row, column) = text;
}

reports::Binds bindsOf(const EpidReport& report, const QString& contingent)
{
    reports::Binds binds{{QStringLiteral("ku"), contingent.toInt()}};
    // The dates are bound only for a report that asks for them, so one without a period must use
    // Registrations::Any: the InPeriod join names :begin and :end, which would then have no value.
    if (report.asksPeriod) {
        binds.push_back({QStringLiteral("begin"), PeriodBegin});
        binds.push_back({QStringLiteral("end"), PeriodEnd});
    }
    if (report.usesDisease)
        binds.push_back({QStringLiteral("zab"), ChooserResult2.toInt()});
    return binds;
}

QString personsSql(const EpidReport& report)
{
    return QStringList{kPersonColumns + report.personColumns,
                       QStringLiteral("from karta k ") + contingentRegistrations(report.registrations),
                       addressJoins(),
                       kPersonBooks,
                       report.personJoins,
                       QStringLiteral("order by k.fam, k.imja, k.otch, k.nom, e.n_epuch") + report.personOrder}
        .join(QLatin1Char('\n'));
}

// (2,2) the contingent, (3,2) the period when the report has one.
void writeTitles(const EpidReport& report)
{
    ExcelApp.Cells(2, 2) = ChooserText;
    ExcelApp.Cells(3, 2) = report.asksPeriod ? reports::periodText(PeriodBegin, PeriodEnd) : QString();
}

// Writes a row per row of `rows` from row 6 while the progress bar counts
// them; returns the last row written (5 when there was none).
int writeRows(db::Statement& rows, const std::function<void(int row)>& write)
{
    reports::showProgress(kProgressMaximum);
    int row = kFirstRow;
    for (; !rows.eof(); rows.next(), ++row) {
        reports::stepProgress();
        write(row);
    }
    // After the loop `row` is one past the last row written: three rows fill 6, 7 and 8, `row`
    // ends at 9 and 8 is returned.
    return row - 1;
}

void frameRows(const EpidReport& report, int lastRow, int lastColumn)
{
    if (report.framed && lastRow >= kFirstRow)
        reports::frameBlock(kFirstRow, 2, lastRow, lastColumn);
}

void writeGroups(const EpidReport& report, db::Statement& groups)
{
    const int columns = groups.fieldCount();
    const int lastRow = writeRows(groups, [&](int row) {
        for (int i = 0; i < columns; ++i)
            put(row, 2 + i, reports::cellText(groups.field(i)));
    });
    frameRows(report, lastRow, 1 + columns);
}

// Codes equal to the row's own are left out even when they belong to another registration, and
// SQL's <> also passes over null ones. When the row's own code is null, nothing matches. A code
// held by two other registrations appears twice.
QString otherCodes(const QVariant& nom, const QVariant& code)
{
    db::Statement& s = dmV->IBSQL2;
    reports::execStatement(s, kOtherCodesSql, {{QStringLiteral("nom"), nom}, {QStringLiteral("mkb"), code}});
    QStringList codes;
    for (; !s.eof(); s.next())
        codes << fieldText(s, "mkb");
    s.close();
    return codes.join(QStringLiteral(", "));
}

// Any other value, an empty one included, gives an empty text, which put then leaves unwritten.
QString caseEndText(const QString& prEnd)
{
    if (prEnd == QLatin1String("0"))
        return QStringLiteral("не закончен");
    if (prEnd == QLatin1String("1"))
        return QStringLiteral("закончен");
    return {};
}

LastCase lastCase(const QVariant& nom)
{
    LastCase last;
    reports::readFirstRow(dmV->IBSQL2, kLastCaseSql, {{QStringLiteral("nom"), nom}}, [&last](db::Statement& h) {
        // The values follow the field order of LastCase, so the two must change together. Without
        // a case all four stay empty.
        last = {fieldText(h, "date_pos"), caseEndText(fieldText(h, "pr_end")), fieldText(h, "result"),
                fieldText(h, "ishod")};
    });
    return last;
}

void writePerson(int row, db::Statement& p, const EpidReport& report, const QDate& stateAt)
{
    const QVariant nom = p.fieldByName(QStringLiteral("nom")).value();
    int column = 2;
    for (const char* name : {"fam", "imja", "otch", "pol"})
        put(row, column++, fieldText(p, name));
    const QDate birth = p.fieldByName(QStringLiteral("vozr")).asDate();
    ExcelApp.Cells(row, 6) = text::wholeYears(birth, QDate::currentDate());
    ExcelApp.Cells(row, 7) = text::wholeYears(birth, p.fieldByName(QStringLiteral("dat_reg_epid")).asDate());
    column = 8;
    for (const char* name : {"gos", "strana", "oblast", "raion"})
        put(row, column++, fieldText(p, name));
    put(row, 12, fieldText(p, "nas_punkt") + QLatin1Char(' ') + fieldText(p, "adres"));
    put(row, 13, fieldText(p, "mkb"));
    put(row, 14, fieldText(p, "dat_reg_epid"));
    put(row, 15, otherCodes(nom, p.fieldByName(QStringLiteral("mkb")).value()));
    column = 16;
    for (const char* name : {"obr", "soc_stat", "sem"})
        put(row, column++, fieldText(p, name));
    put(row, 19,
        registerStateAt(p.fieldByName(QStringLiteral("dat_post_uch")).asDate(),
                        p.fieldByName(QStringLiteral("dat_snyat_uch")).asDate(), stateAt));
    put(row, 20, fieldText(p, "dat_post_uch"));
    put(row, 21, fieldText(p, "dat_snyat_uch"));
    put(row, 22, fieldText(p, "prich"));
    const LastCase last = lastCase(nom);
    put(row, kPersonBlockEnd, last.date);
    // The report's own columns follow without a gap: after the three last-case columns the tail
    // starts at 27, without them at 24.
    column = kPersonBlockEnd + 1;
    if (report.lastCaseColumns) {
        put(row, column++, last.ended);
        put(row, column++, last.result);
        put(row, column++, last.outcome);
    }
    for (const char* name : report.tail)
        put(row, column++, fieldText(p, name));
}

// The per-person rows of the executed person query on the active sheet.
void writePersons(const EpidReport& report)
{
    // With a period the reference day is its end, so running the report again later for the same
    // period does not shift it.
    const QDate stateAt = report.asksPeriod ? PeriodEnd : QDate::currentDate();
    writeTitles(report);
    db::Statement& persons = dmV->IBSQL1;
    const int lastRow = writeRows(persons, [&](int row) { writePerson(row, persons, report, stateAt); });
    frameRows(report, lastRow, report.lastColumn());
    ExcelApp.Range("A1").Select();
}

// A report with the per-person sheet alone: the sheet the template opens on.
void runPersonsOnly(reports::ReportRun& run, const EpidReport& report, const reports::Binds& binds)
{
    reports::execStatement(dmV->IBSQL1, personsSql(report), binds);
    if (dmV->IBSQL1.eof()) {
        ui::messageBox(QStringLiteral("Нет данных"), ui::MsgKind::Information, ui::mbOK);
        run.keepTransaction();
        return;
    }
    reports::openReportTemplate(QString::fromUtf8(report.templateName));
    writePersons(report);
    reports::showWorkbook();
}

// A report with both sheets. An empty grouped query leaves its sheet
// without rows when the per-person query still has some (a patient whose
// course did not change is still listed).
void runGroupedAndPersons(reports::ReportRun& run, const EpidReport& report, const reports::Binds& binds)
{
    db::Statement& main = dmV->IBSQL1;
    const QString persons = personsSql(report);
    reports::execStatement(main, report.groupedSql, binds);
    const bool hasGroups = !main.eof();
    // The person query is tried only when there are no groups, and on IBSQL2, which leaves the
    // grouped statement alone. The callback is empty because only the returned flag matters here.
    if (!hasGroups && !reports::readFirstRow(dmV->IBSQL2, persons, binds, [](db::Statement&) {})) {
        reports::showNoData();
        run.keepTransaction();
        return;
    }
    reports::openReportTemplate(QString::fromUtf8(report.templateName));
    const QString groupedSheet = QString::fromUtf8(report.groupedSheet);
    chooseSheet(groupedSheet);
    writeTitles(report);
    if (hasGroups)
        writeGroups(report, main);
    chooseSheet(kPersonSheet);
    // Executing IBSQL1 again discards the grouped rows, so writeGroups must have finished before
    // this step.
    reports::execStatement(main, persons, binds);
    writePersons(report);
    // Goes back to the grouped sheet so that it is the active one when the workbook is shown.
    chooseSheet(groupedSheet);
    reports::showWorkbook();
}

}  // namespace

int EpidReport::lastColumn() const
{
    // With the last-case columns and two tail fields this is 23 + 3 + 2 = 28.
    return kPersonBlockEnd + (lastCaseColumns ? 3 : 0) + int(tail.size());
}

// An inner join: a card without a matching registration drops out, and one with two gives two
// rows.
QString contingentRegistrations(Registrations registrations)
{
    QString join = QStringLiteral("join epid_uchet e on k.nom=e.nom and e.n_ku=:ku");
    if (registrations == Registrations::InPeriod)
        join += QStringLiteral(" and e.dat_reg_epid between :begin and :end");
    return join;
}

// The priz conditions belong in the joins; in a where clause they would drop the cards without an
// address. A card with two addresses of the same priz gives two rows.
QString addressJoins()
{
    return QStringLiteral(
        "left join adres_bol a on k.nom=a.nom and a.priz='1' left join sp_gos g on a.cod_gos=g.cod_gos\n"
        "left join adres_bol a1 on k.nom=a1.nom and a1.priz='2'"
        " left join sp_gos g1 on a1.cod_gos=g1.cod_gos left join sp_ter obl on a1.cod_ter=obl.cod_ter");
}

// Unlike a join, exists adds no rows for a patient with several registrations. The outer query
// must name the card k, and the report must ask for a period.
QString registeredInPeriod()
{
    return QStringLiteral("exists (select * from epid_uchet ep where ep.nom=k.nom and ep.n_ku=:ku"
                          " and ep.dat_reg_epid between :begin and :end)");
}

QString registerStateAt(const QDate& putOn, const QDate& takenOff, const QDate& at)
{
    const QString on = QStringLiteral("состоит на учете");
    const QString off = QStringLiteral("не состоит на учете");
    // Being put on counts from the next day: with `at` on 31 December, a card put on that day is
    // off, one put on the 30th is on.
    if (putOn.isValid() && putOn >= at)
        return off;
    // Taken off on 31 December still counts as on for that day, taken off on the 30th does not.
    // The validity test comes first because an empty date would compare as earlier than `at` and
    // read as taken off.
    return !takenOff.isValid() || takenOff >= at ? on : off;
}

void runEpidReport(const EpidReport& report, const QString& contingent)
{
    reports::runReport(reports::TransactionMode::Own, [&](reports::ReportRun& run) {
        if (report.asksPeriod && !reports::askPeriod()) {
            run.keepTransaction();
            return;
        }
        // Built after the period dialog, because bindsOf takes PeriodBegin and PeriodEnd as they
        // stand at this moment.
        const reports::Binds binds = bindsOf(report, contingent);
        if (report.groupedSheet)
            runGroupedAndPersons(run, report, binds);
        else
            runPersonsOnly(run, report, binds);
    });
}

}  // namespace statforms
