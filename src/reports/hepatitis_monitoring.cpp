#include "reports/hepatitis_monitoring.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/centre_person.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

#include <QStringList>
#include <map>
#include <utility>

namespace reports {

namespace {

constexpr int kFirstRow = 8;
constexpr int kFirstColumn = 2;
// Also sizes the sums in writeSocialStatuses, which are indexed by sheet column, so it cannot drop
// below 19.
constexpr int kLastColumn = 32;
constexpr int kProgressMaximum = 30;

// The visit's patient has a diagnosis of hepatitis.
QString hasHepatitis(const char* patient)
{
    return QStringLiteral("exists (select d.nom from diag_pacien d, diag7 d7 where d.nom=%1 and d.nom7=d7.nom7 and %2)")
        .arg(QLatin1String(patient), hepatitisCode());
}

// A day without such visits gives no row here and so no line in the sheet. Priniato counts visits,
// not persons.
const QString kDaysSql =
    QStringLiteral(
        "select h.date_pos, count(*) as Priniato from hist_bol h where h.date_pos between :begin and :end and ") +
    hasHepatitis("h.nom") + QStringLiteral(" group by h.date_pos order by h.date_pos");

// A count of the day's visits: `from` joins to the visits h, `where` adds
// to the condition on the day.
QString dayCount(const QString& from, const QString& where, const char* alias)
{
    // Every subselect names the same :date, so the one value bound in writeDay serves all the
    // counts of the row.
    return QStringLiteral("(select count(*) from hist_bol h %1 where h.date_pos=:date%2) as %3")
        .arg(from, where.isEmpty() ? QString() : QStringLiteral(" and ") + where, QLatin1String(alias));
}

// One row of counts of the day, columns in the order of `counts`.
QString countsSql(const QStringList& counts)
{
    // rdb$database is Firebird's system table with a single row, so the select gives one row of
    // counts, 0 where nothing matches.
    return QStringLiteral("select ") + counts.join(QStringLiteral(",\n")) + QStringLiteral(" from rdb$database");
}

// Visits joined to a diagnosis of the patient with a code of the set; the
// diagnoses made that day only, where `thatDay`.
QString withDiagnosis(const char* codes, bool thatDay, const char* alias)
{
    // The code set already limits the diagnoses, so hasHepatitis is not added. The join gives a
    // row per matching diagnosis: a visit whose patient has both B18.0 and B18.1 adds 2 to
    // "Lech_B".
    return dayCount(
        QStringLiteral("join diag_pacien dp on h.nom=dp.nom") +
            (thatDay ? QStringLiteral(" and dp.data_diag=h.date_pos") : QString()) +
            QStringLiteral(" join diag7 d7 on dp.nom7=d7.nom7 and d7.kod in (%1)").arg(QLatin1String(codes)),
        QString(), alias);
}

// `where` is joined to the hepatitis test by "and" without brackets, so a condition containing
// "or" must bring its own, as the one for "proch" does.
QString ofHepatitisPatients(const QString& from, const QString& where, const char* alias)
{
    return dayCount(from, (where.isEmpty() ? QString() : where + QStringLiteral(" and ")) + hasHepatitis("h.nom"),
                    alias);
}

const QString kKarta = QStringLiteral("join karta k on k.nom=h.nom");
// Inner joins: a visit whose patient has no matching sp_lgot row is left out of the counts that
// use this text.
const QString kKartaAndBenefit = QStringLiteral("join karta k on k.nom=h.nom join sp_lgot l on l.n_lgot=k.n_lgot");
const QString kDisabled = QStringLiteral("k.invalid in ('1','2','3')");

// Columns 4 to 11 and 20 to 32, each from one count of the day.
QStringList dayCounts()
{
    // writeDay reads these counts by alias, so a renamed alias must change in kCountColumns too;
    // the order here does not affect the sheet.
    return {
        ofHepatitisPatients(QString(), QStringLiteral("h.vpervye='0'"), "Priniato_1"),
        withDiagnosis("'B15','B15.0','B15.9'", true, "Ostr_A"),
        withDiagnosis("'B16','B16.0','B16.1','B16.2','B16.9'", true, "Ostr_B"),
        withDiagnosis("'B17.1'", true, "Ostr_C"),
        withDiagnosis("'B17','B17.0','B17.2','B17.8'", true, "Drugie"),
        withDiagnosis("'B18.0','B18.1'", true, "Hron_B"),
        withDiagnosis("'B18.2'", true, "Hron_C"),
        withDiagnosis("'B18','B18.8','B18.9','B19','B19.0','B19.9'", true, "Neutoch"),
        ofHepatitisPatients(kKarta, kDisabled, "Invalid"),
        ofHepatitisPatients(kKartaAndBenefit, QStringLiteral("l.kod_lgot='030'"), "veteran"),
        ofHepatitisPatients(
            kKartaAndBenefit,
            QStringLiteral("(k.invalid is null or k.invalid not in ('1','2','3')) and l.kod_lgot<>'030'"), "proch"),
        ofHepatitisPatients(kKarta, QStringLiteral("k.pr_live='0'"), "Gorod"),
        ofHepatitisPatients(kKarta, QStringLiteral("k.pr_live='1'"), "Oblast"),
        ofHepatitisPatients(QString(), QStringLiteral("h.n_reg=3"), "Konsult"),
        ofHepatitisPatients(QString(), QStringLiteral("h.n_reg=1"), "Ambul"),
        ofHepatitisPatients(QString(), QStringLiteral("h.n_reg=2"), "Stac"),
        withDiagnosis("'B18','B18.0','B18.1','B18.2','B18.8','B18.9','B19','B19.0','B19.9'", false, "Doobsl"),
        withDiagnosis("'B18.0','B18.1'", false, "Lech_B"),
        withDiagnosis("'B18.2'", false, "Lech_C"),
    };
}

// Where each count of dayCounts() goes; the treatment counts go twice.
const std::pair<const char*, std::vector<int>> kCountColumns[] = {
    {"Priniato_1", {4}}, {"Ostr_A", {5}},  {"Ostr_B", {6}},      {"Ostr_C", {7}},      {"Drugie", {8}},
    {"Hron_B", {9}},     {"Hron_C", {10}}, {"Neutoch", {11}},    {"Invalid", {20}},    {"veteran", {21}},
    {"proch", {22}},     {"Gorod", {23}},  {"Oblast", {24}},     {"Konsult", {25}},    {"Ambul", {26}},
    {"Stac", {27}},      {"Doobsl", {28}}, {"Lech_B", {29, 31}}, {"Lech_C", {30, 32}},
};

const QString kSocialStatusSql =
    QStringLiteral("select k.n_ss, count(*) as SS from hist_bol h join karta k on h.nom=k.nom "
                   "where h.date_pos=:date and ") +
    hasHepatitis("h.nom") + QStringLiteral(" group by k.n_ss");

// The column of a social status; 0 for a status the sheet has no column for.
int socialStatusColumn(int status)
{
    // Statuses that share a column are added up by the caller: with 3 visits of status 7 and 2 of
    // status 16, column 15 shows 5.
    switch (status) {
    case 2:
    case 19:
    case 20: return 12;
    case 1: return 13;
    case 6: return 14;
    case 7:
    case 16: return 15;
    case 8: return 16;
    case 3: return 17;
    case 10: return 18;
    case 11: return 19;
    default: return 0;
    }
}

// The headings of columns 12 to 19 in row 5: the book's names of the
// statuses each column counts, joined; a column none of whose statuses the
// book holds keeps the template's heading.
void writeSocialStatusHeadings()
{
    std::map<int, QStringList> names;  // column, names
    db::Statement& s = dmV->IBSQL2;
    execStatement(s, QStringLiteral("select n_ss, name from sp_soc_status order by n_ss"), {});
    for (; !s.eof(); s.next())
        if (const int column = socialStatusColumn(s.fieldByName(QStringLiteral("n_ss")).asInteger()); column > 0)
            names[column] << s.fieldByName(QStringLiteral("name")).asString();
    s.close();
    for (const auto& [column, statuses] : names)
        ExcelApp.Cells(5, column) = statuses.join(QStringLiteral(", "));
}

// Columns 12 to 19: a column fed by several statuses shows their sum; the
// column of a status no visitor of the day had stays empty.
void writeSocialStatuses(int row, const QVariant& date)
{
    std::map<int, int> sums;  // column, count
    db::Statement& s = dmV->IBSQL2;
    execStatement(s, kSocialStatusSql, {{QStringLiteral("date"), date}});
    for (; !s.eof(); s.next())
        if (const int column = socialStatusColumn(s.fieldByName(QStringLiteral("n_ss")).asInteger()); column > 0)
            sums[column] += s.fieldByName(QStringLiteral("SS")).asInteger();
    s.close();
    for (const auto& [column, sum] : sums)
        ExcelApp.Cells(row, column) = sum;
}

void writeDay(int row, db::Statement& day, const QString& countsText)
{
    // The raw value is kept for binding to :date in both queries, while the cell gets its text.
    const QVariant date = day.fieldByName(QStringLiteral("date_pos")).value();
    ExcelApp.Cells(row, 2) = cellText(day.fieldByName(QStringLiteral("date_pos")));
    ExcelApp.Cells(row, 3) = day.fieldByName(QStringLiteral("Priniato")).asInteger();
    readFirstRow(dmV->IBSQL2, countsText, {{QStringLiteral("date"), date}}, [row](db::Statement& c) {
        for (const auto& [name, columns] : kCountColumns)
            for (const int column : columns)
                ExcelApp.Cells(row, column) = c.fieldByName(QLatin1String(name)).asInteger();
    });
    writeSocialStatuses(row, date);
}

}  // namespace

void hepatitisMonitoring()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!askPeriod()) {
            run.keepTransaction();
            return;
        }
        if (!run.openDriving(kDaysSql, {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}}))
            return;
        openReportTemplate(QStringLiteral("Отчёт гепатоцентр_1"));
        ExcelApp.Cells(2, 2) = periodText(PeriodBegin, PeriodEnd);
        writeSocialStatusHeadings();
        showProgress(kProgressMaximum);
        const QString countsText = countsSql(dayCounts());
        db::Statement& days = run.driving();
        int row = kFirstRow;
        for (; !days.eof(); days.next(), ++row) {
            stepProgress();
            writeDay(row, days, countsText);
        }
        frameBlock(kFirstRow, kFirstColumn, row - 1, kLastColumn);
        ExcelApp.Cells.Select();
        showWorkbook();
    });
}

}  // namespace reports
