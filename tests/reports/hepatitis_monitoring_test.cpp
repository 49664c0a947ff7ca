// The hepatitis centre's monitoring, read back from the workbook it shows.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "reports/hepatitis_monitoring.h"

namespace reports_test {
namespace {

// 1 March: Антонов twice (a first visit, a consultation; hepatitis C
// diagnosed that day; disabled, status 2, in the city), Белова (acute B
// diagnosed another day; a veteran, status 19, in the region, in hospital),
// Егорова (chronic C of 2020; another benefit, status 3) and Ковалев, who has
// no hepatitis. 5 March: Дмитриев's first visit, chronic B diagnosed that
// day, no benefit. April lies outside the period.
const char* const kVisits = R"sql(
insert into SP_LGOT (N_LGOT, NAME, KOD_LGOT) values (1, 'Инвалиды II группы', '082');
insert into SP_LGOT (N_LGOT, NAME, KOD_LGOT) values (2, 'Ветераны боевых действий', '030');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B16.1', 'Острый гепатит B с дельта-агентом');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'B18.0', 'Хронический вирусный гепатит B с дельта-агентом');
insert into KARTA (NOM, FAM, INVALID, N_LGOT, N_SS, PR_LIVE) values (1, 'Антонов', '2', 1, 2, '0');
insert into KARTA (NOM, FAM, N_LGOT, N_SS, PR_LIVE) values (2, 'Белова', 2, 19, '1');
insert into KARTA (NOM, FAM, N_SS, PR_LIVE) values (3, 'Ковалев', 1, '0');
insert into KARTA (NOM, FAM, INVALID, N_SS, PR_LIVE) values (4, 'Дмитриев', '5', 1, '0');
insert into KARTA (NOM, FAM, N_LGOT, N_SS, PR_LIVE) values (5, 'Егорова', 1, 3, '1');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (1, 1, 2, '2024-03-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (2, 2, 3, '2024-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (3, 3, 1, '2024-03-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (4, 4, 4, '2024-03-05');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (5, 5, 2, '2020-06-01');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (1, 1, '2024-03-01', '0', 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (2, 1, '2024-03-01', '1', 3);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (3, 2, '2024-03-01', '1', 2);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (4, 5, '2024-03-01', '1', 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (5, 3, '2024-03-01', '0', 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (6, 4, '2024-03-05', '0', 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, N_REG) values (7, 4, '2024-04-10', '1', 1);
)sql";

const QDate kMarchBegin{2024, 3, 1};
const QDate kMarchEnd{2024, 3, 31};

class HepatitisMonitoring : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kVisits);
    }
};

TEST_F(HepatitisMonitoring, CountsEachDaysVisitsByKindStatusBenefitResidenceAndRegime)
{
    const office::Worksheet& sheet = runShown([] { reports::hepatitisMonitoring(); }, kMarchBegin, kMarchEnd);
    expectCells(sheet, {{2, 2, "за период с 01.03.2024 по 31.03.2024"}});
    //                  date          all first A  B  C  oth Bch Cch und
    const QStringList first{"01.03.2024", "4", "1", "0", "0", "0", "0", "0", "2", "0",
                            // statuses 2+19, 1, 6, 7+16, 8, 3, 10, 11: those of
                            // nobody that day stay empty
                            "3", "", "", "", "", "1", "", "",
                            // disabled, veteran, other; city, region; regimes 3, 1, 2
                            "2", "1", "1", "2", "2", "1", "2", "1",
                            // chronic, treated B, C, again B, C
                            "3", "0", "3", "0", "3"};
    const QStringList second{"05.03.2024", "1", "1", "0", "0", "0", "0", "1", "0", "0", "",  "1", "",  "",  "", "",
                             "",           "",  "0", "0", "0", "1", "0", "0", "1", "0", "1", "1", "0", "1", "0"};
    EXPECT_EQ(rowTexts(sheet, 8, 32).mid(1), first);
    EXPECT_EQ(rowTexts(sheet, 9, 32).mid(1), second);
    EXPECT_TRUE(rowTexts(sheet, 10, 32).join(QString()).isEmpty());
    const office::StyleSheet& styles = shown->styles();
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(9, 32)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(10, 2)));
    // The report ends the shared transaction with a full commit.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Columns 12 to 19 are headed by the book's names of their statuses; a
// column none of whose statuses the book holds keeps the template's heading.
TEST_F(HepatitisMonitoring, SocialStatusColumnsAreHeadedByTheBooksNames)
{
    seed("insert into SP_SOC_STATUS (N_SS, NAME) values (2, 'безработный');"
         "insert into SP_SOC_STATUS (N_SS, NAME) values (19, 'без определенного места жительства');"
         "insert into SP_SOC_STATUS (N_SS, NAME) values (1, 'работающий');"
         "insert into SP_SOC_STATUS (N_SS, NAME) values (16, 'студент');"
         "insert into SP_SOC_STATUS (N_SS, NAME) values (5, 'инвалид');");
    const office::Worksheet& sheet = runShown([] { reports::hepatitisMonitoring(); }, kMarchBegin, kMarchEnd);
    EXPECT_EQ(rowTexts(sheet, 5, 19).mid(11), (QStringList{"безработный, без определенного места жительства",
                                                           "работающий", "в местах лишения свободы (6)", "студент",
                                                           "статус 8", "пенсионеры (3)", "статус 10", "статус 11"}));
}

TEST_F(HepatitisMonitoring, ALeftPeriodKeepsTheTransactionAndAnEmptyOneShowsNoData)
{
    {
        gui_test::ScriptedModals modals;
        modals.answer(cancel());
        reports::hepatitisMonitoring();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(dm->IBTransaction1.inTransaction());
    }
    gui_test::ScriptedModals modals;
    modals.answer(period({2023, 1, 1}, {2023, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::hepatitisMonitoring();
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
