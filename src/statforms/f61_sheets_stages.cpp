// Sheets 1 and 2 of form 61: the patients with HIV by stage, each stage on
// a row with the row of its men below, then the patients whose stage is not
// set, the totals of all, of the men and of the city residents.

#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"
#include "statforms/statistical_module.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"

#include <span>
#include <vector>

namespace statforms {

namespace {

using namespace f61;

constexpr int kFirstRow = 9;
constexpr int kProgressMaximum = 50;

const QString kMen = QStringLiteral("     в т.ч. мужчины");
const QString kCityResidents = QStringLiteral("     в т.ч. жители города");

// The stages HIV codes may carry by the standards of the ICD-10 book, in
// the order of their names. A name given to two results of the stage sign
// is one stage.
const QString kStagesSql =
    QStringLiteral("select distinct s.name from sp_priz_result s, diag7_priz p, diag7 d "
                   "where p.nom7=d.nom7 and s.n_prdiag=p.n_prdiag and %1 and s.n_prdiag=7 order by s.name")
        .arg(data::hivIcdCode(QStringLiteral("d.kod")));

QStringList stageList()
{
    QStringList stages;
    db::Statement& list = dmV->IBSQL1;
    reports::execStatement(list, kStagesSql, {});
    for (; !list.eof(); list.next())
        stages << list.fieldByName(QStringLiteral("name")).asString();
    list.close();
    return stages;
}

// A group of patients of a sheet, four columns wide: what its HIV diagnosis
// row and its card must meet.
struct Group {
    Condition diagnosis;
    Condition card;
};

// What a row of the table adds to every group.
struct RowFilter {
    Condition diagnosis;
    Condition card;
};

// The counts of every group under the row's filter, added to a row of the
// running sums and, when `write`, written from CurCol on. The card's own
// conditions come first: the database then looks for a diagnosis only for
// the cards that meet them.
void countGroups(const std::vector<Group>& groups, const RowFilter& row, std::span<int32_t> sums, bool write)
{
    size_t column = 0;
    for (const Group& group : groups) {
        const AgeCounts counts =
            countByAge(group.card && row.card && diagnosis(hivCode() && group.diagnosis && row.diagnosis));
        for (const qint64 count : counts)
            sums[column++] += int32_t(count);
        if (write)
            writeCounts(counts);
    }
}

void writeSums(std::span<const int32_t> sums)
{
    for (const int32_t sum : sums)
        writeCount(sum);
}

// The caption and the running number of a row; its counts follow. The
// caption is written as text, so that a stage named "2" stays a caption.
void startRow(const QString& caption)
{
    ExcelApp.Cells(CurRow, 2) = QLatin1Char('\'') + caption;
    ExcelApp.Cells(CurRow, 3) = RowNo;
    CurCol = 4;
}

void nextRow()
{
    ++CurRow;
    CurCol = 2;
}

template <size_t N>
void fillStageTable(const QStringList& stages, const std::vector<Group>& groups,
                    std::array<std::array<int32_t, N>, 3>& sums)
{
    StartRow = kFirstRow;
    CurRow = kFirstRow;
    CurCol = 2;
    RowNo = 0;
    for (const QString& stage : stages) {
        ++RowNo;
        reports::stepProgress();
        startRow(stage);
        countGroups(groups, {stageIs(stage), {}}, sums[0], true);
        nextRow();
        ++RowNo;
        startRow(kMen);
        countGroups(groups, {stageIs(stage), man()}, sums[1], true);
        nextRow();
    }
    ++RowNo;
    startRow(QStringLiteral("Стадия не установлена"));
    countGroups(groups, {stageNotSet(), {}}, sums[0], true);
    countGroups(groups, {stageNotSet(), man()}, sums[1], false);

    nextRow();
    ++RowNo;
    startRow(QStringLiteral("Всего"));
    writeSums(sums[0]);
    nextRow();
    ++RowNo;
    startRow(kMen);
    writeSums(sums[1]);

    nextRow();
    countGroups(groups, {{}, cityResident()}, sums[2], false);
    ++RowNo;
    startRow(kCityResidents);
    writeSums(sums[2]);
}

// On the register in the period, put on it in the period, died in the period.
std::vector<Group> sheet1Groups()
{
    return {
        {beforeEnd(kDiagnosisRegistered), onRegisterInPeriod() && notDeadBeforePeriod()},
        {inPeriod(kDiagnosisRegistered), onRegisterInPeriod() && notDeadBeforePeriod()},
        {beforeEnd(kDiagnosisRegistered), inPeriod(kDied)},
    };
}

// Died of HIV in the period; on the register, and alive, at its end.
std::vector<Group> sheet2Groups()
{
    return {
        {beforeEnd(kDiagnosisRegistered), inPeriod(kDied) && diedOfHiv()},
        {onOrBeforeEnd(kDiagnosisRegistered), notRemovedAtEnd() && aliveAtEnd()},
    };
}

}  // namespace

void F61_Otchet1()
{
    chooseSheet(QStringLiteral("Отчёт1"));
    const QStringList stages = stageList();
    if (stages.isEmpty()) {
        reports::showNoData();
        return;
    }
    LastCol = 15;
    reports::showProgress(kProgressMaximum);
    fillStageTable(stages, sheet1Groups(), F61Total1);
    frameCounters();
    leaveSheet();
}

void F61_Otchet2()
{
    const QStringList stages = stageList();
    if (stages.isEmpty()) {
        reports::showNoData();
        return;
    }
    chooseSheet(QStringLiteral("Отчёт2"));
    LastCol = 11;
    fillStageTable(stages, sheet2Groups(), F61Total2);
    const qint64 registered = countCards(diagnosis(hivCode()));
    frameCounters();
    CurRow += 2;
    ExcelApp.Cells(CurRow, 2) = QStringLiteral("Всего зарегистрировано лиц");
    CurCol = 3;
    writeCount(registered);
    reports::frameBlock(CurRow, 2, CurRow, 3);
    leaveSheet();
}

}  // namespace statforms
