// The HIV centre's four-sheet lists, read back from the workbook.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "reports/centre_lists.h"

namespace reports_test {
namespace {

// Антонов: HIV of stage 4А with two manifestations, registered in 2015,
// hepatitis C besides, a first visit in February. Дмитриев: HIV with AIDS,
// removed from the register after the period. Белова was removed within the
// period; Ковалев's code B24.1 is an HIV code of the category B24, the last
// of the range B20 to B24, his first visit in March.
const char* const kCentre = R"sql(
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (7, 'Стадия', 1);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (9, 'Проявления', 2);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (10, 'СПИД', 3);
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'Z21', 'Бессимптомный инфекционный статус');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'B24.1', 'Болезнь, вызванная ВИЧ, неуточненная');
insert into DIAG7 (NOM7, KOD, NAME) values (5, 'B20.0', 'Болезнь, вызванная ВИЧ, с микобактериальной инфекцией');
insert into KARTA (NOM, FAM, IMJA, OTCH, PR_LIVE, PRIZ_UCH) values (1, 'Антонов', 'Борис', 'Викторович', '0', '0');
insert into KARTA (NOM, FAM, PRIZ_UCH, DAT_SNYAT_UCH) values (2, 'Белова', '1', '2024-06-01');
insert into KARTA (NOM, FAM, PRIZ_UCH) values (3, 'Ковалев', '0');
insert into KARTA (NOM, FAM, PRIZ_UCH, DAT_SNYAT_UCH) values (4, 'Дмитриев', '1', '2025-03-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DAT_POST_UCH) values (1, 1, 1, '2015-05-20', '2015-06-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH) values (2, 1, 2, '2016-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH) values (3, 2, 3, '2012-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH) values (4, 3, 4, '2020-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH) values (5, 4, 5, '2020-01-01');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 7, 1, 1, '4А');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 9, 1, 1, 'кандидоз');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 9, 1, 1, 'герпес');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (4, 7, 5, 4, '3');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (5, 10, 5, 4, 'СПИД');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE) values (1, 1, '2024-02-01', '0');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE) values (2, 2, '2024-03-01', '0');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE) values (3, 3, '2024-03-01', '0');
)sql";

// The DIAG7 names of B20.0, B20.3 and B24.1 as kCentre seeds them. The cells are compared with
// them character by character, so a name changed there has to change here as well.
const char* const kB20_0 = "Болезнь, вызванная ВИЧ, с микобактериальной инфекцией";
const char* const kB20_3 = "Болезнь, вызванная ВИЧ";
const char* const kB24_1 = "Болезнь, вызванная ВИЧ, неуточненная";

class HivLists : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kCentre);
    }
    // Texts of the columns first to last, both counted from 1 and both included. rowTexts begins
    // at column 1, so mid drops the first - 1 texts before the wanted ones: cells(all, 6, 2, 7)
    // drops one text and leaves six.
    static QStringList cells(const office::Worksheet& sheet, int row, int first, int last)
    {
        return rowTexts(sheet, row, last).mid(first - 1);
    }
};

TEST_F(HivLists, ThePatientsOnTheRegisterAtThePeriodsEndAreGroupedAndListed)
{
    const office::Worksheet& all = runShown([] { reports::hivCentreLists(); }, kYearBegin, kYearEnd);
    EXPECT_EQ(all.displayText(3, 2), "за период с 01.01.2024 по 31.12.2024");
    // Groups follow the diagnosis codes, and the last two columns are counts. Дмитриев has no row
    // in HIST_BOL, so his group shows 1 and 0; Антонов and Ковалев each have a first visit in the
    // year, so theirs show 1 and 1.
    EXPECT_EQ(cells(all, 6, 2, 7), (QStringList{"B20.0", kB20_0, "3", "СПИД", "1", "0"}));
    EXPECT_EQ(cells(all, 7, 2, 7), (QStringList{"B20.3", kB20_3, "4А", "", "1", "1"}));
    EXPECT_EQ(cells(all, 8, 2, 7), (QStringList{"B24.1", kB24_1, "", "", "1", "1"}));
    // No fourth group: Белова, the one with Z21, left the register on 01.06.2024, before the
    // period's end.
    EXPECT_TRUE(cells(all, 9, 2, 7).join(QString()).isEmpty());

    const office::Worksheet& persons = shown->sheetAt(1);
    // Here the rows follow the surnames instead of the codes: Антонов, Дмитриев, Ковалев, though
    // their codes run B20.3, B20.0, B24.1.
    EXPECT_EQ(cells(persons, 6, 2, 4), (QStringList{"Антонов", "Борис", "Викторович"}));
    // Stage, manifestations, AIDS; the first diagnosis that is not a
    // hepatitis is the HIV diagnosis itself.
    EXPECT_EQ(cells(persons, 6, 11, 15),
              (QStringList{"B20.3", kB20_3, "4А", " Проявления кандидоз; Проявления герпес;", ""}));
    EXPECT_EQ(persons.displayText(6, 19), "B20.3 Болезнь, вызванная ВИЧ");
    // The date is DAT_POST_UCH of the HIV diagnosis, neither its DATA_DIAG (20.05.2015) nor the
    // registration date of his hepatitis (01.01.2016).
    EXPECT_EQ(persons.displayText(6, 21), "01.06.2015");
    EXPECT_EQ(cells(persons, 7, 11, 15), (QStringList{"B20.0", kB20_0, "3", "", "СПИД"}));
    // Дмитриев is listed because his removal on 01.03.2025 comes after the period's end, yet this
    // column shows him as gone: the list goes by the date, the cell by the state in his card.
    EXPECT_EQ(persons.displayText(7, 24), "выбыл");
    EXPECT_EQ(cells(persons, 8, 2, 2), QStringList{"Ковалев"});
    EXPECT_EQ(cells(persons, 8, 11, 12), (QStringList{"B24.1", kB24_1}));
    EXPECT_TRUE(cells(persons, 9, 2, 33).join(QString()).isEmpty());

    // The last two sheets repeat the first two for those with a first visit within the period,
    // which leaves out Дмитриев. A visit alone is not enough: Белова has one on 01.03.2024 and is
    // still absent, as she was no longer registered at the period's end.
    EXPECT_EQ(cells(shown->sheetAt(2), 6, 2, 7), (QStringList{"B20.3", kB20_3, "4А", "", "1", "1"}));
    EXPECT_EQ(cells(shown->sheetAt(2), 7, 2, 7), (QStringList{"B24.1", kB24_1, "", "", "1", "1"}));
    EXPECT_TRUE(cells(shown->sheetAt(2), 8, 2, 7).join(QString()).isEmpty());
    EXPECT_EQ(shown->sheetAt(3).displayText(6, 2), "Антонов");
    EXPECT_EQ(shown->sheetAt(3).displayText(7, 2), "Ковалев");
    EXPECT_EQ(shown->sheetAt(3).displayText(8, 2), "");
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
