// Sheet 4 of form 61: the patients with HIV on the register who were seen
// in the period, by regime and by the features of their cases, and the
// deaths among them, one statement per row at columns 4 to 7.

#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"
#include "statforms/statistical_module.h"

#include "reports/report_progress.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace statforms {

namespace {

using namespace f61;

constexpr int kProgressMaximum = 50;
constexpr int kFirstColumn = 4;

const QString kVisitInPeriod = QStringLiteral("h.nom=k.nom and h.date_pos between :begin and :end");

using VisitTest = std::function<bool(const PeriodVisit&)>;

// The cases of the card in the period that meet `test`.
qsizetype visitsOf(const Fact& fact, const VisitTest& test)
{
    return std::count_if(fact.card.visits.begin(), fact.card.visits.end(), test);
}

// A case of treatment of the patient in the period that meets `condition`
// on the case h (`test` on the case read).
Condition visit(const QString& condition = QString(), const VisitTest& test = {})
{
    QString sql = QStringLiteral("exists (select * from hist_bol h where ") + kVisitInPeriod;
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    return withPeriod(sql + QLatin1Char(')'),
                      [test](const Fact& f) { return test ? visitsOf(f, test) > 0 : !f.card.visits.empty(); });
}

bool inRegime2(const PeriodVisit& visit)
{
    return visit.regime == 2;
}

// A case in the period with one of these features.
Condition withFeature(std::initializer_list<int> features)
{
    QStringList keys;
    for (const int feature : features)
        keys << QString::number(feature);
    const std::vector<int> wanted(features);
    return visit(QStringLiteral("exists (select * from priz_bol f where f.nom_h=h.nom_h and f.n_prbol in (%1))")
                     .arg(keys.join(QLatin1Char(','))),
                 [wanted](const PeriodVisit& v) {
                     return std::find_first_of(v.features.begin(), v.features.end(), wanted.begin(), wanted.end()) !=
                            v.features.end();
                 });
}

// Two cases in the period in regime 2.
Condition twoInpatientVisits()
{
    return withPeriod(QStringLiteral("(select count(*) from hist_bol h where ") + kVisitInPeriod +
                          QStringLiteral(" and h.n_reg=2)>=2"),
                      [](const Fact& f) { return visitsOf(f, inRegime2) >= 2; });
}

// A row: the cases its patients had, what their HIV diagnosis row adds, and
// whether it counts the deaths in the period instead of the living.
struct VisitRow {
    int row;
    Condition cases;
    Condition diagnosis;
    bool deaths;
};

// Rows 14 to 20 pair a feature-2 case with a case of another feature; the
// deaths of the patients with a feature-2 case are on row 17, the feature-6
// pair on row 18.
std::vector<VisitRow> visitRows()
{
    const Condition feature2 = withFeature({2});
    return {
        {8, visit(), {}, false},
        {9, visit(QStringLiteral("h.n_reg=2"), inRegime2), hasSigns(), false},
        {10, twoInpatientVisits(), {}, false},
        {11, withFeature({1, 2}), {}, false},
        {12, feature2, {}, false},
        {13, feature2, epidIs(5), false},
        {14, feature2 && withFeature({3}), {}, false},
        {15, feature2 && withFeature({4}), {}, false},
        {16, feature2 && withFeature({5}), {}, false},
        {17, feature2, {}, true},
        {18, feature2 && withFeature({6}), {}, false},
        {19, feature2 && withFeature({7}), {}, false},
        {20, feature2 && withFeature({8}), {}, false},
        {21, withFeature({4}), {}, false},
        {22, withFeature({3}), {}, false},
        {23, withFeature({9}), {}, false},
        {24, withFeature({10}), {}, false},
    };
}

}  // namespace

void F61_Otchet4()
{
    chooseSheet(QStringLiteral("Отчёт4"));
    reports::showProgress(kProgressMaximum);
    StartRow = 8;
    for (const VisitRow& row : visitRows()) {
        CurRow = row.row;
        CurCol = kFirstColumn;
        const Condition alive = row.deaths ? inPeriod(kDied) : notDeadBeforePeriod();
        // The cases of the period are fewer than the diagnoses: they are looked for first.
        writeCounts(countByAge(onRegisterInPeriod() && alive && row.cases &&
                               diagnosis(hivCode() && beforeEnd(kDiagnosisRegistered) && row.diagnosis)));
    }
}

}  // namespace statforms
