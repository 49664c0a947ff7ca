// The drug request, read back from the workbook it shows: the release forms
// of the national project's recommendations with their lines by criterion,
// and the patients of each criterion by age band and sex.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "statforms/drug_request.h"

namespace reports_test {
namespace {

// Recommendations for 2024; ages at 1 January 2024:
//  1 Антонов (м), seven that day; 2 Борисов, seven the next day;
//  3 Васильева (ж), seventeen that day; 4 Григорьев (М), forty-nine that day;
//  5 Дмитриев, no sex; 6 Егорова (Ж), 30; 7 Жуков, no birth date;
//  8 Зайцев (м), 40.
// Sheets of category 6: 1 (Антонов, from December 2023: Вирид twice and
// Эпивир), 2 (Борисов, all of 2024 and more: Эпивир), 4 (Григорьев, no
// criterion: Калетра), 5 (Дмитриев, ended 31 December 2023: not counted),
// 6 (Егорова, from 31 December 2024: Эпивир), 8 (Жуков: Вирид), 11 (Зайцев:
// Эпивир), 12 (Егорова again, no lines). Of other categories: 3 (Васильева,
// category 1: Вирид and the 90-tablet Вирид, which no category 6 sheet
// has), 7 (Дмитриев, category 2: Эпивир), 10 (Григорьев, category 2).
// Sheet 9 is Антонов's prescription, not a recommendation.
const char* const kRecommendations = R"sql(
insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (1, 'впервые начинающий лечение');
insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (2, 'продолжающий лечение');
insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (3, 'смена схемы лечения');
insert into SP_LEC2 (N_LEC2, NAME, NAME_KRAT) values (1, 'Вирид', 'Тенофовир');
insert into SP_LEC2 (N_LEC2, NAME, NAME_KRAT) values (2, 'Эпивир', 'Ламивудин');
insert into SP_LEC2 (N_LEC2, NAME, NAME_KRAT) values (3, 'Калетра', 'Лопинавир+ритонавир');
insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (1, 1, 'табл. 300 мг № 30');
insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (2, 2, 'табл. 150 мг № 60');
insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (3, 3, 'табл. 200/50 мг № 120');
insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (4, 1, 'табл. 300 мг № 90');
insert into KARTA (NOM, FAM, POL, VOZR) values (1, 'Антонов', 'м', '2017-01-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (2, 'Борисов', 'м', '2017-01-02');
insert into KARTA (NOM, FAM, POL, VOZR) values (3, 'Васильева', 'ж', '2007-01-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (4, 'Григорьев', 'М', '1975-01-01');
insert into KARTA (NOM, FAM, VOZR) values (5, 'Дмитриев', '1993-06-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (6, 'Егорова', 'Ж', '1993-06-01');
insert into KARTA (NOM, FAM, POL) values (7, 'Жуков', 'м');
insert into KARTA (NOM, FAM, POL, VOZR) values (8, 'Зайцев', 'м', '1983-06-01');
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (1, 1, '1', 6, 1, '2023-12-01', '2024-03-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (1, 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (2, 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (3, 1, 2);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (2, 2, '1', 6, 1, '2023-06-01', '2025-06-30');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (4, 2, 2);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (3, 3, '1', 1, 2, '2024-05-01', '2024-08-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (5, 3, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (6, 3, 4);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, DAT_N, DAT_K) values (4, 4, '1', 6, '2024-02-01', '2024-04-30');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (7, 4, 3);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (5, 5, '1', 6, 2, '2023-01-01', '2023-12-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (8, 5, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (6, 6, '1', 6, 2, '2024-12-31', '2025-03-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (9, 6, 2);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (7, 5, '1', 2, 2, '2024-03-01', '2024-03-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (10, 7, 2);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (8, 7, '1', 6, 1, '2024-01-01', '2024-12-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (11, 8, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_NAKL, DAT_N, DAT_K)
  values (9, 1, '0', 6, 1, '2024-01-10', '2024-01-10', '2024-02-10');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (12, 9, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (10, 4, '1', 2, 2, '2024-06-01', '2024-06-30');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (13, 10, 4);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (11, 8, '1', 6, 2, '2024-07-01', '2024-07-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV) values (14, 11, 2);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (12, 6, '1', 6, 2, '2024-09-01', '2024-09-30');
)sql";

class DrugRequest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kRecommendations);
    }
};

TEST_F(DrugRequest, CountsTheLinesOfEachReleaseFormByCriterionAndThePatientsByBand)
{
    const office::Worksheet& drugs = runShown([] { statforms::Zayavka_NP(); }, kYearBegin, kYearEnd);
    ASSERT_EQ(drugs.name(), "Лист1");
    expectCells(drugs, {{4, 7, "всего"},
                        {4, 8, "впервые начинающий лечение"},
                        {4, 9, "продолжающий лечение"},
                        {4, 10, "смена схемы лечения"}});
    // Release forms by drug name; the lines of every category, each
    // criterion's only when there are any.
    const QStringList first{"Вирид", "Тенофовир", "табл. 300 мг № 30", "", "", "", "4", "3", "1", ""};
    const QStringList second{"Калетра", "Лопинавир+ритонавир", "табл. 200/50 мг № 120", "", "", "", "1", "", "", ""};
    const QStringList third{"Эпивир", "Ламивудин", "табл. 150 мг № 60", "", "", "", "5", "2", "3", ""};
    EXPECT_EQ(rowTexts(drugs, 7, 10), first);
    EXPECT_EQ(rowTexts(drugs, 8, 10), second);
    EXPECT_EQ(rowTexts(drugs, 9, 10), third);
    EXPECT_TRUE(rowTexts(drugs, 10, 19).join(QString()).isEmpty());
    // The heading cells of every criterion column up to S are merged, those
    // no criterion takes (K to S) too.
    std::vector<office::Area> merges{{2, 1, 2, 19}, {3, 7, 3, 19}};
    for (int column = 8; column <= 19; ++column)
        merges.push_back({4, column, 6, column});
    for (const office::Area& merged : merges)
        EXPECT_NE(std::find(drugs.merges().begin(), drugs.merges().end(), merged), drugs.merges().end())
            << merged.top << "," << merged.left << " to " << merged.bottom << "," << merged.right;
    const office::StyleSheet& styles = shown->styles();
    EXPECT_TRUE(styles.hasThinBorders(drugs.formatAt(9, 19)));
    EXPECT_TRUE(styles.hasThinBorders(drugs.formatAt(9, 4)));
    EXPECT_FALSE(styles.hasThinBorders(drugs.formatAt(10, 1)));

    // Each band begins on its birthday: seven, seventeen and forty-nine on
    // 1 January count in the older band only. Without a sex an adult is in
    // no column, without a birth date a patient in none at all.
    office::Worksheet* patients = shown->sheet(QStringLiteral("Лист2"));
    ASSERT_NE(patients, nullptr);
    EXPECT_EQ(rowTexts(*patients, 4, 8), (QStringList{"1", "впервые начинающий лечение", "1", "1", "", "", "", "2"}));
    EXPECT_EQ(rowTexts(*patients, 5, 8), (QStringList{"2", "продолжающий лечение", "", "", "2", "1", "1", "4"}));
    EXPECT_EQ(rowTexts(*patients, 6, 8), (QStringList{"3", "смена схемы лечения", "", "", "", "", "", "0"}));
    EXPECT_TRUE(rowTexts(*patients, 7, 8).join(QString()).isEmpty());
    EXPECT_TRUE(styles.hasThinBorders(patients->formatAt(6, 8)));
    EXPECT_FALSE(styles.hasThinBorders(patients->formatAt(7, 1)));

    // The request leaves the shared transaction active.
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

// Ages at the period's first day in full years: on 1 February 2023 a child
// born on 1 February 2016 is 7, one born a day later still 6.
TEST_F(DrugRequest, TheBandsCountFullYearsAtThePeriodsStart)
{
    seed(R"sql(
insert into KARTA (NOM, FAM, POL, VOZR) values (20, 'Ильин', 'м', '2016-02-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (21, 'Карпов', 'м', '2016-02-02');
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (20, 20, '1', 6, 3, '2023-02-01', '2023-06-30');
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (21, 21, '1', 6, 3, '2023-02-01', '2023-06-30');
)sql");
    runShown([] { statforms::Zayavka_NP(); }, {2023, 2, 1}, {2023, 12, 31});
    office::Worksheet* patients = shown->sheet(QStringLiteral("Лист2"));
    ASSERT_NE(patients, nullptr);
    EXPECT_EQ(rowTexts(*patients, 6, 8), (QStringList{"3", "смена схемы лечения", "1", "1", "", "", "", "2"}));
}

TEST_F(DrugRequest, ALeftPeriodRunsNothingAndAPeriodWithoutRecommendationsShowsNoData)
{
    {
        gui_test::ScriptedModals modals;
        modals.answer(cancel());
        gui_test::ScriptedMessages messages;
        statforms::Zayavka_NP();
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
    gui_test::ScriptedModals modals;
    modals.answer(period({2022, 1, 1}, {2022, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    statforms::Zayavka_NP();
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
