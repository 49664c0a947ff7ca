#include "statforms/drug_request.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"
#include "statforms/statistical_module.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

namespace statforms {

namespace {

using reports::drug_sql::kCurrentInPeriod;

constexpr int kProgressMaximum = 100;
constexpr int kFirstDrugRow = 7;
constexpr int kTotalColumn = 7;
// Columns 8 to 19 give 12 criteria a place inside the frame and under the merged titles.
constexpr int kFirstCriterionColumn = 8;
constexpr int kLastTitleColumn = 19;
constexpr int kFirstCriterionRow = 4;
// Bands take columns 3 to 7 of "Лист2", so their sum lands in 8; the equal number of
// kFirstCriterionColumn belongs to "Лист1" and is unrelated.
constexpr int kBandSumColumn = 8;

// The benefit category of the national project's recommendations.
const QString kDrugRowsSql =
    QStringLiteral("select distinct f.n_fvv, l.name as Tnn, l.name_krat as Mnn, f.name as Lec_forma "
                   "from ras_nakl r join rashod ras on ras.n_rnakl=r.n_rnakl "
                   "join sp_fvvod f on f.n_fvv=ras.n_fvv left join sp_lec2 l on l.n_lec2=f.n_lec2 "
                   "where r.priz_rek='1' and r.n_katlgot=6 and ") +
    kCurrentInPeriod + QStringLiteral(" order by l.name, f.name, f.n_fvv");

// The recommendation lines of one release form, of every benefit category,
// per criterion of their sheet (NULL for a sheet without one).
const QString kLinesByCriterionSql =
    QStringLiteral("select r.n_kritpac, count(*) as kol from ras_nakl r join rashod ras on ras.n_rnakl=r.n_rnakl "
                   "where ras.n_fvv=:fvv and r.priz_rek='1' and ") +
    kCurrentInPeriod + QStringLiteral(" group by r.n_kritpac");

struct Criterion {
    // N_KRITPAC: looked up among the grouped lines for "Лист1" and bound as :krit for "Лист2".
    qint64 key;
    QString name;
};

// The patient criteria in the order of the book, which is the order of the
// columns of "Лист1" and of the rows of "Лист2".
std::vector<Criterion> readCriteria(db::Query& book)
{
    book.reopen();
    std::vector<Criterion> criteria;
    // The rows are copied out, so neither sheet depends on the position of the shared query
    // afterwards.
    for (book.first(); !book.eof(); book.next())
        criteria.push_back({book.fieldByName(QStringLiteral("N_KRITPAC")).asInteger(),
                            book.fieldByName(QStringLiteral("NAME")).asString()});
    return criteria;
}

// Each criterion's heading cells, rows 4 to 6, merged, its name on top; the
// columns up to the title's last one that no criterion takes are merged
// alike, so that the heading reads as one row of boxes.
void writeCriterionHeadings(const std::vector<Criterion>& criteria)
{
    const int lastCriterion = kFirstCriterionColumn + int(criteria.size()) - 1;
    for (int column = kFirstCriterionColumn; column <= std::max(lastCriterion, kLastTitleColumn); ++column)
        ExcelApp.Range(ExcelApp.Cells(4, column), ExcelApp.Cells(6, column)).Merge();
    int column = kFirstCriterionColumn;
    for (const Criterion& criterion : criteria)
        ExcelApp.Cells(4, column++) = criterion.name;
}

// Columns 7 onward of a drug row: the lines of every criterion in total,
// always written, then each criterion's lines when there are any.
void writeLineCounts(int row, const QVariant& releaseForm, const std::vector<Criterion>& criteria)
{
    // Lines without a criterion, or with one the book lacks, count in the total but in no
    // criterion column. With 4 lines for one criterion, 2 for another and 3 with NULL, column 7
    // shows 9 and the criterion columns 4 and 2.
    std::map<qint64, qint64> byCriterion;
    qint64 total = 0;
    db::Statement& s = dmV->IBSQL2;
    reports::execStatement(s, kLinesByCriterionSql,
                           {{QStringLiteral("fvv"), releaseForm},
                            {QStringLiteral("begin"), PeriodBegin},
                            {QStringLiteral("end"), PeriodEnd}});
    for (; !s.eof(); s.next()) {
        const qint64 lines = s.fieldByName(QStringLiteral("kol")).asInteger();
        total += lines;
        // The NULL group is tested first, as its key would otherwise be read as a number and could
        // be taken for a criterion.
        if (!s.fieldByName(QStringLiteral("n_kritpac")).isNull())
            byCriterion[s.fieldByName(QStringLiteral("n_kritpac")).asInteger()] += lines;
    }
    s.close();
    ExcelApp.Cells(row, kTotalColumn) = QString::number(total);
    int column = kFirstCriterionColumn;
    for (const Criterion& criterion : criteria) {
        // For a criterion without lines the lookup inserts 0, which fails the test and leaves the
        // cell blank; the column still advances, so the counts stay under their headings.
        if (const qint64 lines = byCriterion[criterion.key]; lines > 0)
            ExcelApp.Cells(row, column) = QString::number(lines);
        ++column;
    }
}

void fillDrugSheet(db::Statement& drugs, const std::vector<Criterion>& criteria)
{
    chooseSheet(QStringLiteral("Лист1"));
    writeCriterionHeadings(criteria);
    int row = kFirstDrugRow;
    for (; !drugs.eof(); drugs.next(), ++row) {
        reports::stepProgress();
        ExcelApp.Cells(row, 1) = drugs.fieldByName(QStringLiteral("Tnn")).asString();
        ExcelApp.Cells(row, 2) = drugs.fieldByName(QStringLiteral("Mnn")).asString();
        ExcelApp.Cells(row, 3) = drugs.fieldByName(QStringLiteral("Lec_forma")).asString();
        writeLineCounts(row, drugs.fieldByName(QStringLiteral("n_fvv")).value(), criteria);
    }
    ExcelApp.Range(ExcelApp.Cells(2, 1), ExcelApp.Cells(2, kLastTitleColumn)).Merge();
    ExcelApp.Range(ExcelApp.Cells(3, kTotalColumn), ExcelApp.Cells(3, kLastTitleColumn)).Merge();
    // After the loop `row` is one past the last drug: three drugs fill rows 7 to 9, leave `row` at
    // 10 and the frame ends at 9.
    reports::frameBlock(2, 1, row - 1, kLastTitleColumn);
}

// The age bands of "Лист2" at the period's start. Each band runs from its
// birthday on up to the day before the next band's birthday, so a patient
// whose birthday falls on the period's first day is counted once, in the
// band he has just entered.
QString bandCount(const QString& band, const char* alias)
{
    // Testing with exists counts a patient once per criterion however many lines he has; a patient
    // with lines under two criteria appears in both rows.
    return QStringLiteral("(select count(*) from karta k where exists (select r.n_rnakl from ras_nakl r "
                          "where r.nom=k.nom and r.priz_rek='1' and r.n_kritpac=:krit and %1) and %2) as %3")
        .arg(kCurrentInPeriod, band, QLatin1String(alias));
}

QString ageAtBegin()
{
    return text::sqlWholeYears(QStringLiteral("k.vozr"), QStringLiteral(":begin"));
}

QString reached(int years)
{
    return ageAtBegin() + QStringLiteral(">=") + QString::number(years);
}

QString notReached(int years)
{
    return ageAtBegin() + QStringLiteral("<") + QString::number(years);
}

// Paired by index with the conditions in bandCountsSql and read in this order into columns 3 to 7,
// so a change of order has to be made in both places and in the template.
const char* const kBandAliases[] = {"Do_7", "Ot_7_do_17", "Zhen_17_do_49", "Muzh_17_do_49", "Ot_49"};

QString bandCountsSql()
{
    // Only the band from 17 to 49 is split by sex. A card of that age with neither letter falls
    // into no band and is missing from the sum too.
    const QString adult = reached(17) + QStringLiteral(" and ") + notReached(49);
    const QStringList bands{
        notReached(7),
        reached(7) + QStringLiteral(" and ") + notReached(17),
        adult + QStringLiteral(" and k.pol in ('ж','Ж')"),
        adult + QStringLiteral(" and k.pol in ('м','М')"),
        reached(49),
    };
    QStringList counts;
    for (int i = 0; i < bands.size(); ++i)
        counts << bandCount(bands[i], kBandAliases[i]);
    // rdb$database is Firebird's one-row system table, so the five scalar subqueries come back as
    // a single row.
    return QStringLiteral("select ") + counts.join(QStringLiteral(",\n")) + QStringLiteral(" from rdb$database");
}

// Columns 3 to 7 of a criterion row, each when above 0, and their sum in
// column 8, always.
void writeBandCounts(int row, const Criterion& criterion, const QString& sql)
{
    qint64 sum = 0;
    reports::readFirstRow(dmV->IBSQL2, sql,
                          {{QStringLiteral("krit"), criterion.key},
                           {QStringLiteral("begin"), PeriodBegin},
                           {QStringLiteral("end"), PeriodEnd}},
                          [row, &sum](db::Statement& s) {
                              int column = 3;
                              for (const char* alias : kBandAliases) {
                                  if (const qint64 n = s.fieldByName(QLatin1String(alias)).asInteger(); n > 0) {
                                      ExcelApp.Cells(row, column) = QString::number(n);
                                      sum += n;
                                  }
                                  // Advanced for zeros too, which keeps each band in its own
                                  // column: counts 0, 3, 0, 5, 2 fill columns 4, 6 and 7, and
                                  // column 8 gets 10.
                                  ++column;
                              }
                          });
    ExcelApp.Cells(row, kBandSumColumn) = QString::number(sum);
}

void fillPatientSheet(const std::vector<Criterion>& criteria)
{
    chooseSheet(QStringLiteral("Лист2"));
    const QString sql = bandCountsSql();
    int row = kFirstCriterionRow;
    for (const Criterion& criterion : criteria) {
        reports::stepProgress();
        ExcelApp.Cells(row, 1) = row - kFirstCriterionRow + 1;
        ExcelApp.Cells(row, 2) = criterion.name;
        writeBandCounts(row, criterion, sql);
        ++row;
    }
    reports::frameBlock(kFirstCriterionRow, 1, row - 1, kBandSumColumn);
}

}  // namespace

void Zayavka_NP()
{
    // Asked before the run begins, so a cancelled dialog ends the command without touching the
    // transaction or Excel.
    if (!reports::askPeriod())
        return;
    reports::runReport(reports::TransactionMode::Borrowed, [](reports::ReportRun& run) {
        // Opened before the template, so when this returns false no workbook has been created.
        if (!run.openDriving(kDrugRowsSql,
                             {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}}))
            return;
        reports::openReportTemplate(QStringLiteral("Заявка_в_НП"));
        reports::showProgress(kProgressMaximum);
        run.closeAtEnd(dmV->IBQuery68);
        const std::vector<Criterion> criteria = readCriteria(dmV->IBQuery68);
        fillDrugSheet(run.driving(), criteria);
        fillPatientSheet(criteria);
        // Still acts on "Лист2", the active sheet; only then does the workbook switch to "Лист1",
        // the sheet the user sees first.
        ExcelApp.Range("A1").Select();
        chooseSheet(QStringLiteral("Лист1"));
        reports::showWorkbook();
    });
}

}  // namespace statforms
