// The query builder's text: criteria and output fields in both modes give
// exactly these lines, values written as literals.

#include "reports/query_assembly.h"

#include "platform/text/dates.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using reports::AgeComparison;
using reports::QueryAssembly;
using reports::QueryCriteria;
using reports::QueryMode;

// The columns present in each query, whatever is ticked. Ticked fields follow as separate lines
// that begin with their own comma.
const QString kSelect = QStringLiteral(
    R"(select k.uid as "Идентификатор",k.nom as "Уник.№", k.fam as "Фамилия",k.imja as "Имя",k.otch as "Отчество",k.pol as "Пол",k.vozr as "Дата рожд.")");
// One row per person: karta leads and hist_bol is not joined, so criteria on cases need a subquery
// in this mode.
const QString kFromPersons = QStringLiteral(
    " from karta k Left join sp_foms f on k.cod_foms=f.cod_foms Left join sp_kat kat on k.cod_kat=kat.cod_kat Left "
    "join sp_lgot l on k.n_lgot=l.n_lgot Left join sp_raion r on k.cod_raion=r.cod_raion ");
// One row per case: hist_bol leads under the alias h, which case criteria and case fields can then
// use directly. The double spaces before the later joins belong to the expected text, as the lines
// are compared exactly.
const QString kFromCases =
    QStringLiteral(" from hist_bol h join karta k on h.nom=k.nom Left join sp_foms f on k.cod_foms=f.cod_foms  Left "
                   "join sp_kat kat on k.cod_kat=kat.cod_kat  Left join sp_lgot l on k.n_lgot=l.n_lgot  Left join "
                   "sp_raion r on k.cod_raion=r.cod_raion ");
const QString kDiagPersons = QStringLiteral(" join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7");
// The same join as for persons but with two leading spaces, which the comparison also sees.
const QString kDiagCases = QStringLiteral("  join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7");
// A condition that is true for each row, so every criterion can start with "and" whether or not
// another precedes it.
const QString kWhere = QStringLiteral(" Where 1=1");
const QString kOrder = QStringLiteral(" order by k.fam,k.imja,k.otch");
// The whole years at the age criterion's reference date, 01.02.2024.
const QString kAge = text::sqlWholeYears(QStringLiteral("k.vozr"), QStringLiteral("'01.02.2024'"));

// Turns a list of field positions, counted from 0, into the full set of flags: fields({13}) has
// only flag 13 set. The braces clear the flags first. Positions are not checked, so they must lie
// within the set.
reports::OutputFields fields(const std::vector<int>& ticked)
{
    reports::OutputFields f{};
    for (int p : ticked)
        f[size_t(p)] = true;
    return f;
}

struct Case {
    const char* name;
    QueryMode mode;
    // Changes a default QueryCriteria, so a case names only the criteria it is about.
    std::function<void(QueryCriteria&)> criteria;
    std::vector<int> ticked;  // owned: an initializer_list member would outlive the array it points into
    QStringList expected;
};

TEST(QueryAssembly, CriteriaAndFieldsGiveExactLines)
{
    const QDate ref(2024, 2, 1);
    // The expected order is the same throughout: columns, from, joins, where, criteria, ordering.
    // The joins have an order of their own, not that of the fields. Field 25, the doctor, adds a
    // column and a join per case but nothing per person, where there is no h to take it from.
    const std::vector<Case> cases{
        {"nothing set", QueryMode::Persons, [](QueryCriteria&) {}, {}, {kSelect, kFromPersons, kWhere, kOrder}},
        {"set criteria with empty controls add nothing",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // A criterion that is set but holds nothing must not produce a half-written
             // condition: the lines are those of the case with nothing set.
             c.sex = QString();
             c.benefit = QueryCriteria::Benefit{};
             c.diagnosis = QueryCriteria::Diagnosis{};
             c.doctor = QueryCriteria::Key{};
             c.socialStatus = QueryCriteria::Key{};
             c.age = QueryCriteria::Age{};
         },
         {},
         {kSelect, kFromPersons, kWhere, kOrder}},
        {"period and sex per person",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // Per person the period becomes an exists, so someone with several cases in it still
             // appears once; per case the same dates are tested on h itself.
             c.period = QueryCriteria::Period{QDate(2024, 1, 15), QDate(2024, 2, 1)};
             // Women are matched by the letter in either case, whereas "муж" in the next case
             // compares with the capital one only.
             c.sex = QStringLiteral("жен");
         },
         {},
         {kSelect, kFromPersons, kWhere,
          " and  exists (Select h.nom from hist_bol h         Where k.nom=h.nom and h.date_vip between '15.01.2024' "
          "and '01.02.2024') ",
          " and  (k.pol='Ж' or k.pol='ж') ", kOrder}},
        {"period and sex per case",
         QueryMode::Cases,
         [](QueryCriteria& c) {
             c.period = QueryCriteria::Period{QDate(2024, 1, 15), QDate(2024, 2, 1)};
             c.sex = QStringLiteral("муж");
         },
         {},
         {kSelect, kFromCases, kWhere, " and  h.date_vip between '15.01.2024' and '01.02.2024' ", " and  k.pol='М' ",
          kOrder}},
        {"ages",
         QueryMode::Persons,
         [ref](QueryCriteria& c) {
             c.age = QueryCriteria::Age{30, AgeComparison::Exactly, ref};
         },
         {},
         {kSelect, kFromPersons, kWhere, " and  " + kAge + "=30 ", kOrder}},
        {"age at most",
         QueryMode::Cases,
         [ref](QueryCriteria& c) {
             // Zero is an age like any other and not a missing value, so the condition is written.
             c.age = QueryCriteria::Age{0, AgeComparison::AtMost, ref};
         },
         {},
         {kSelect, kFromCases, kWhere, " and  " + kAge + "<=0 ", kOrder}},
        {"keys and a quoted free text",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // Zero is a valid key here too. Residence and register state are written as quoted
             // text, category and district as bare numbers.
             c.residence = 0;
             c.category = 4;
             // Both quotes inside the value are doubled, so the whole of it, semicolon included,
             // stays one literal.
             c.notWorking = QStringLiteral("д'Артаньян'; drop table karta");
             c.district = 7;
             c.registerState = 2;
         },
         {},
         {kSelect, kFromPersons, kWhere, " and  k.pr_live='0' ", " and  k.cod_kat=4 ",
          " and  k.kat_nerab= 'д''Артаньян''; drop table karta' ", " and  r.cod_raion=7 ", " and  k.priz_uch='2' ",
          kOrder}},
        {"benefits",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // With the flag set, having some benefit is enough, and the key 3 given beside it is
             // ignored.
             c.benefit = QueryCriteria::Benefit{true, 3};
         },
         {},
         {kSelect, kFromPersons, kWhere, " and  (k.n_lgot is not null) and (k.n_lgot>0) ", kOrder}},
        {"one benefit",
         QueryMode::Cases,
         [](QueryCriteria& c) {
             c.benefit = QueryCriteria::Benefit{false, 3};
         },
         {},
         {kSelect, kFromCases, kWhere, " and  k.n_lgot=3 ", kOrder}},
        {"case keys per person",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // Each criterion gets an exists of its own, so result 5, outcome 6 and doctor 9 may
             // come from three different cases of the same person.
             c.result = 5;
             c.outcome = 6;
             c.doctor = 9;
         },
         {},
         {kSelect, kFromPersons, kWhere,
          " and  exists (Select h.nom from hist_bol h   Where k.nom=h.nom and h.cod_res=5) ",
          " and  exists (Select h.nom from hist_bol h   Where k.nom=h.nom and h.cod_ish=6) ",
          " and  exists (Select h.nom from hist_bol h   Where k.nom=h.nom and h.cod_vr=9) ", kOrder}},
        {"case keys per case",
         QueryMode::Cases,
         [](QueryCriteria& c) {
             // Per case all three conditions apply to one h row, so a single case has to meet them
             // together; the result can be narrower than in the other mode.
             c.result = 5;
             c.outcome = 6;
             c.doctor = 9;
         },
         {},
         {kSelect, kFromCases, kWhere, " and  h.cod_res=5 ", " and  h.cod_ish=6 ", " and  h.cod_vr=9 ", kOrder}},
        {"a doctor criterion whose lookup was emptied adds nothing",
         QueryMode::Cases,
         [](QueryCriteria& c) { c.doctor = QueryCriteria::Key{}; },
         {},
         {kSelect, kFromCases, kWhere, kOrder}},
        {"diagnosis code joins diagnoses without output fields",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // The code is trimmed and its quote doubled, giving 'B1''8', and it is matched as a
             // prefix. The criterion brings in the diagnosis join by itself, as its condition
             // needs d7.
             c.diagnosis = QueryCriteria::Diagnosis{{}, QStringLiteral(" B1'8 "), {}};
         },
         {},
         {kSelect, kFromPersons, kDiagPersons, kWhere, " and  d7.kod starting 'B1''8' ", kOrder}},
        {"chosen diagnosis wins over the code",
         QueryMode::Cases,
         [](QueryCriteria& c) {
             // With a diagnosis chosen by key, the typed code is not used at all.
             c.diagnosis = QueryCriteria::Diagnosis{{}, QStringLiteral("B18"), 42};
         },
         {},
         {kSelect, kFromCases, kDiagCases, kWhere, " and  d.nom7=42 ", kOrder}},
        {"tumour class per case",
         QueryMode::Cases,
         [](QueryCriteria& c) {
             // The class goes before both the key and the code. The ticked field 13 needs the same
             // join as the criterion, and it is still written only once, since a repeated alias
             // would break the query.
             c.diagnosis = QueryCriteria::Diagnosis{2, QStringLiteral("B18"), 42};
         },
         {13},
         {kSelect, R"(,d7.kod as "Код МКБ",d7.name as "Диагноз")", kFromCases, kDiagCases, kWhere,
          " and   d7.Kod not like 'C%' and d7.Kod not like 'D%' ", kOrder}},
        {"epidemiological anamnesis and social status by key",
         QueryMode::Persons,
         [](QueryCriteria& c) {
             // The criterion accepts a match in either diag_pacien or epid_uchet, while the ticked
             // field 17 shows only the epid_uchet entry with the highest n_epuch. A person found
             // by key 3 may therefore show another name in that column.
             c.epidAnamnesis = 3;
             c.socialStatus = 8;
         },
         {17, 18},
         {kSelect, R"(,ea.name as "Эпиданамнез")", R"(,ss.name as "Соц. статус")", kFromPersons,
          " Left join sp_epid_anam ea on ea.n_epid=(select first 1 eu.n_epid from epid_uchet eu where eu.nom=k.nom "
          "order by eu.n_epuch desc) ",
          " Left join sp_soc_status ss on k.n_ss=ss.n_ss ", kWhere,
          " and  (exists (Select dp.nom from diag_pacien dp Where dp.nom=k.nom and dp.n_epid=3) or exists (Select "
          "eu.nom from epid_uchet eu Where eu.nom=k.nom and eu.n_epid=3)) ",
          " and  k.n_ss=8 ", kOrder}},
        {"case fields only per case",
         QueryMode::Persons,
         [](QueryCriteria&) {},
         {0, 19, 25},
         {kSelect, R"(,kat.name as "Категория")", kFromPersons, kWhere, kOrder}},
        {"case fields and their joins",
         QueryMode::Cases,
         [](QueryCriteria&) {},
         {14, 17, 21, 22, 23, 24, 25},
         {kSelect, R"(,d.data_diag as "Дата диагн.")", R"(,ea.name as "Эпиданамнез")",
          R"(,Case h.pr_end When '0' then 'незакончен' When '1' then 'закончен' else '' end as "Случай закончен" )",
          R"(,reg.name as "Режим")", R"(,res.name as "Результат обр.")", R"(,ish.name as "Исход обращения")",
          R"(,sv1.Fam as "Леч. врач")", kFromCases, kDiagCases, " Left join sp_ishod ish on h.cod_ish=ish.cod_ish ",
          " Left join sp_result res on h.cod_res=res.cod_res ", " Left join sp_regim reg on h.n_reg=reg.n_reg ",
          " left join sp_vr sv1 on h.cod_vr=sv1.cod_vr ", " Left join sp_epid_anam ea on d.n_epid=ea.n_epid ", kWhere,
          kOrder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryCriteria criteria;
        c.criteria(criteria);
        // Whole lists are compared, so an extra line or a changed order fails as well as a changed
        // text.
        EXPECT_EQ(QueryAssembly(c.mode, criteria, fields(c.ticked)).lines(), c.expected);
    }
}

TEST(QueryAssembly, PeriodValueText)
{
    EXPECT_EQ(reports::periodValueText(QDate(2024, 1, 15), QDate(2024, 2, 1)), "c 15.01.2024 по 01.02.2024");
    // A period of one day is written as that single date.
    EXPECT_EQ(reports::periodValueText(QDate(2024, 1, 15), QDate(2024, 1, 15)), "15.01.2024");
    // A reversed period gives an empty text; the dates are not swapped.
    EXPECT_EQ(reports::periodValueText(QDate(2024, 2, 1), QDate(2024, 1, 15)), "");
}

TEST(QueryAssembly, OrderingReplacesOnlyAnOrderingLine)
{
    const QString by2 = QStringLiteral(" ORDER BY 2 DESC ");
    // The ordering line is replaced by the given text as it stands, its spaces included.
    EXPECT_EQ(reports::withOrdering({"select a", " order by k.fam,k.imja,k.otch"}, by2),
              QStringList({"select a", by2}));
    // Without an ordering line at the end the new one is appended, and no line is lost.
    EXPECT_EQ(reports::withOrdering({"select * from karta"}, by2), QStringList({"select * from karta", by2}));
    // The ordering is recognised in capitals and behind leading spaces.
    EXPECT_EQ(reports::withOrdering({"select *", "from karta", "  ORDER BY fam"}, by2),
              QStringList({"select *", "from karta", by2}));
    // An empty last line is taken over rather than kept before the ordering.
    EXPECT_EQ(reports::withOrdering({"select *", "where x=1", ""}, by2), QStringList({"select *", "where x=1", by2}));
    // An empty ordering removes the old one but leaves an empty line in its place, the very line a
    // later ordering would fill, as in the case above.
    EXPECT_EQ(reports::withOrdering({"select *", " ORDER BY 2"}, ""), QStringList({"select *", ""}));
}

}  // namespace
