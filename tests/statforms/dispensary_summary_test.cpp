// The dispensary summary by district, read back from the workbook it shows:
// the counts of each district, of the patients of no known district, the
// shares and the totals' formulas.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "statforms/dispensary_summary.h"

namespace reports_test {
namespace {

// Patients with HIV in 2024; the home territory is 1 (NOM 1), study 22 the
// dispensary examination.
//  Кировский: К1 two HIV diagnoses, examined twice; К2 died on 31
//    December, examined; К3 died in June; К4 not examined.
//  Ленинский: Л1 removed for reason 6 on 1 January and examined that day;
//    Л2 of territory 2, removed for reason 8; Л3 of no territory, removed
//    for reason 7; Л4 never taken on the register, examined in 2023 and by
//    another study in 2024; Л5 hepatitis only; Л6 died in 2023, examined.
//  No district: Н1 none given, examined; Н2 a district the book lacks and no
//    territory; Н3 none given, no HIV.
// Советский has no patient with HIV.
const char* const kDispensary = R"sql(
insert into SP_TER (COD_TER, NAME, NOM) values (1, 'Самарская область', 1);
insert into SP_TER (COD_TER, NAME, NOM) values (2, 'Оренбургская область', 0);
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_RAION (COD_RAION, NAME) values (2, 'Кировский');
insert into SP_RAION (COD_RAION, NAME) values (3, 'Советский');
insert into SP_LAB_ISSLED (N_LISSL, NAME) values (22, 'Диспансерное обследование');
insert into SP_LAB_ISSLED (N_LISSL, NAME) values (1, 'Общий анализ крови');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'Z21', 'Бессимптомный инфекционный статус ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'J18', 'Пневмония');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH) values (1, 'К1', 2, 1, '2020-01-01');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH, DATA_SMERTI) values (2, 'К2', 2, 1, '2019-01-01', '2024-12-31');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH, DATA_SMERTI) values (3, 'К3', 2, 1, '2019-01-01', '2024-06-15');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH) values (4, 'К4', 2, 1, '2023-01-01');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH, DAT_SNYAT_UCH, PRICH_SNYAT_UCH)
  values (5, 'Л1', 1, 1, '2018-01-01', '2024-01-01', 6);
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH, DAT_SNYAT_UCH, PRICH_SNYAT_UCH)
  values (6, 'Л2', 1, 2, '2018-01-01', '2024-03-10', 8);
insert into KARTA (NOM, FAM, COD_RAION, DAT_POST_UCH, DAT_SNYAT_UCH, PRICH_SNYAT_UCH)
  values (7, 'Л3', 1, '2018-01-01', '2024-07-01', 7);
insert into KARTA (NOM, FAM, COD_RAION, COD_TER) values (8, 'Л4', 1, 1);
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH) values (9, 'Л5', 1, 1, '2022-01-01');
insert into KARTA (NOM, FAM, COD_RAION, COD_TER, DAT_POST_UCH, DATA_SMERTI) values (10, 'Л6', 1, 1, '2015-01-01', '2023-05-01');
insert into KARTA (NOM, FAM, COD_TER, DAT_POST_UCH) values (11, 'Н1', 1, '2021-01-01');
insert into KARTA (NOM, FAM, COD_RAION, DAT_POST_UCH) values (12, 'Н2', 99, '2022-01-01');
insert into KARTA (NOM, FAM, COD_TER, DAT_POST_UCH) values (13, 'Н3', 1, '2022-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (1, 1, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (2, 1, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 2, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (4, 3, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 4, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 5, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (7, 6, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (8, 7, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (9, 8, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (10, 9, 3);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (11, 10, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (12, 11, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (13, 12, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (14, 13, 4);
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (1, 1, 22, '2024-05-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (2, 1, 22, '2024-11-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (3, 2, 22, '2024-02-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (4, 5, 22, '2024-01-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (5, 8, 22, '2023-12-31');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (6, 8, 1, '2024-04-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (7, 10, 22, '2024-03-01');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, DATE_ISSLED) values (8, 11, 22, '2024-10-10');
)sql";

class DispensarySummary : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kDispensary);
    }
};

TEST_F(DispensarySummary, CountsEachDistrictThePatientsOfNoDistrictOnceAndSumsTheRows)
{
    const office::Worksheet& sheet = runShown([] { statforms::Otchet_Dispans(1); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{2, 1, "за период с 01.01.2024 по 31.12.2024"}});
    //             total died rm6 rm8 start end rm7 on-reg at-end examined % of 8, % of 11
    // (the shares in the template's format of two decimals)
    EXPECT_EQ(rowTexts(sheet, 5, 14),
              (QStringList{"1", "Кировский", "4", "2", "", "", "4", "3", "", "4", "3", "2", "66,67", "66,67"}));
    EXPECT_EQ(rowTexts(sheet, 6, 14),
              (QStringList{"2", "Ленинский", "5", "", "1", "1", "2", "2", "1", "2", "", "1", "50,00", ""}));
    // Columns 7 and 8 of this row ask for no territory.
    EXPECT_EQ(rowTexts(sheet, 7, 14),
              (QStringList{"3", "Нет района", "2", "", "", "", "2", "2", "", "2", "2", "1", "50,00", "50,00"}));
    EXPECT_EQ(sheet.displayText(8, 2), "ВСЕГО");
    for (int column = 3; column <= 12; ++column) {
        const QString letter = office::columnName(column);
        EXPECT_EQ(sheet.formula(8, column), "=SUM(" + letter + "$5:" + letter + "7)") << "column " << column;
    }
    // The shares of the totals come from the summed counts.
    EXPECT_EQ(sheet.formula(8, 13), "=IF($H8>0,ROUND($L8/$H8*100,2),\"\")");
    EXPECT_EQ(sheet.formula(8, 14), "=IF($K8>0,ROUND($L8/$K8*100,2),\"\")");
    EXPECT_TRUE(rowTexts(sheet, 9, 14).join(QString()).isEmpty());
    const office::StyleSheet& styles = shown->styles();
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(8, 14)));
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(5, 1)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(9, 1)));
    // The summary ends the shared transaction with a full commit.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(DispensarySummary, TheHepatitisKindCountsItsOwnCodesAndAlwaysWritesTheRowOfNoDistrict)
{
    const office::Worksheet& sheet = runShown([] { statforms::Otchet_Dispans(2); }, kYearBegin, kYearEnd);
    EXPECT_EQ(rowTexts(sheet, 5, 14),
              (QStringList{"1", "Ленинский", "1", "", "", "", "1", "1", "", "1", "1", "", "", ""}));
    EXPECT_EQ(rowTexts(sheet, 6, 14), (QStringList{"2", "Нет района", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(sheet.displayText(7, 2), "ВСЕГО");
    EXPECT_EQ(sheet.formula(7, 3), "=SUM(C$5:C6)");
}

TEST_F(DispensarySummary, ALeftPeriodOpensNoWorkbookAndStillCommits)
{
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    statforms::Otchet_Dispans(1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
