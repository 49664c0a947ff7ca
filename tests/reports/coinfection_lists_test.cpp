// The HIV and hepatitis co-infection book, read back from the workbook.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "reports/coinfection_lists.h"

namespace reports_test {
namespace {

// On the register: Антонов, HIV of stage 4А with a manifestation and
// chronic C with two genotypes (group 1); Белова, Z21 and chronic B (2);
// Ковалев, B24.1 with AIDS and both chronic C and B (3 only); Дмитриев, HIV
// and three other hepatitides, and Жуков, HIV of stage 4А and acute B (4).
// Егорова, HIV and acute C, has left the register.
const char* const kCoinfections = R"sql(
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'Z21', 'Бессимптомный инфекционный статус');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B24.1', 'Болезнь, вызванная ВИЧ, неуточненная');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'B20.0', 'Болезнь, вызванная ВИЧ, с микобактериальной инфекцией');
insert into DIAG7 (NOM7, KOD, NAME) values (10, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (11, 'B18.1', 'Хронический вирусный гепатит B');
insert into DIAG7 (NOM7, KOD, NAME) values (12, 'B17.1', 'Острый гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (13, 'B15.9', 'Гепатит A без печеночной комы');
insert into DIAG7 (NOM7, KOD, NAME) values (14, 'B19.9', 'Вирусный гепатит неуточненный');
insert into DIAG7 (NOM7, KOD, NAME) values (15, 'B16.9', 'Острый гепатит B');
insert into KARTA (NOM, FAM, IMJA, OTCH, PRIZ_UCH) values (1, 'Антонов', 'Борис', 'Викторович', '0');
insert into KARTA (NOM, FAM, PRIZ_UCH) values (2, 'Белова', '0');
insert into KARTA (NOM, FAM, PRIZ_UCH) values (3, 'Ковалев', '0');
insert into KARTA (NOM, FAM, PRIZ_UCH, DIAG_SOPUT) values (4, 'Дмитриев', '0', 'астма');
insert into KARTA (NOM, FAM, PRIZ_UCH) values (5, 'Егорова', '1');
insert into KARTA (NOM, FAM, PRIZ_UCH) values (6, 'Жуков', '0');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (1, 1, 1, '2015-05-20');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (2, 1, 10, '2016-02-10');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 2, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (4, 2, 11);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 3, 3);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 3, 10);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (7, 3, 11);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (8, 4, 4);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (9, 4, 12);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (10, 4, 13);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (11, 4, 14);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (12, 5, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (13, 5, 12);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (14, 6, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (15, 6, 15);
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 7, 1, 1, '4А');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 9, 1, 1, 'кандидоз');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 2, 2, 1, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (4, 4, 2, 1, '3a');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (5, 7, 5, 3, '3');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (6, 10, 5, 3, 'СПИД');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (7, 7, 14, 6, '4А');
)sql";

// These names repeat the NAME values seeded into DIAG7 above, and the tests compare whole cells
// with them, so a change on one side must be made on the other.
const char* const kB20_3 = "Болезнь, вызванная ВИЧ";
const char* const kB18_2 = "Хронический вирусный гепатит C";
const char* const kB18_1 = "Хронический вирусный гепатит B";

// Each test seeds kCoinfections, has run() build the workbook and then reads single sheets of it
// by name with sheet(). run() has to come before sheet(), because sheet() looks in the workbook
// held by shown.
class CoinfectionLists : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kCoinfections);
    }
    // The OK is queued before the report starts, since the question comes up while the report is
    // running. Comparing the full list of texts also proves that the closing question was the only
    // message.
    const office::Worksheet& run()
    {
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        reports::coinfectionLists();
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        return shownSheet();
    }
    // The name has to match one of the workbook's sheets exactly, because the result of the lookup
    // is dereferenced at once.
    const office::Worksheet& sheet(const char* name) { return *shown->sheet(QString::fromUtf8(name)); }
    // Both column bounds are counted from 1 and included. rowTexts returns columns 1 to last, and
    // mid drops the first - 1 of them: with 2 and 8, eight texts are read and one is dropped,
    // leaving seven.
    static QStringList cells(const office::Worksheet& sheet, int row, int first, int last)
    {
        return rowTexts(sheet, row, last).mid(first - 1);
    }
};

// Data starts in row 6 under the headings of row 5. A row here stands for an HIV diagnosis with
// its hepatitis and ends with the count, so no patient names are expected.
TEST_F(CoinfectionLists, GroupedSheetsCountEachGroupsHivDiagnosesWithTheirHepatitis)
{
    run();
    // Column 5 stays empty although Антонов has a manifestation: his is stored under N_PRDIAG 9,
    // while the СПИД of Ковалев, which does fill the column, is stored under 10. The hepatitis
    // code and name each carry a trailing space on these sheets.
    EXPECT_EQ(cells(sheet("ВИЧ+ХГС"), 6, 2, 8),
              (QStringList{"B20.3", kB20_3, "4А", "", "B18.2 ", QString(kB18_2) + " ", "1"}));
    // An empty row 7 shows that Ковалев, who has chronic C too, is not counted here a second time.
    EXPECT_EQ(cells(sheet("ВИЧ+ХГС"), 7, 2, 8).join(QString()), "");
    EXPECT_EQ(cells(sheet("ВИЧ+ХГВ"), 6, 2, 8),
              (QStringList{"Z21", "Бессимптомный инфекционный статус", "", "", "B18.1 ", QString(kB18_1) + " ", "1"}));
    // Both chronic hepatitides: group 3 only.
    EXPECT_EQ(cells(sheet("ВИЧ+ХГС_и_В"), 6, 2, 10),
              (QStringList{"B24.1", "Болезнь, вызванная ВИЧ, неуточненная", "3", "СПИД", "B18.2 ",
                           QString(kB18_2) + " ", "B18.1 ", QString(kB18_1) + " ", "1"}));
    // Дмитриев has three hepatitides but still makes one row with a count of 1. The row of Жуков
    // follows, and the empty row 8 shows that Егорова, whose acute C would belong to this group,
    // is left out.
    const office::Worksheet& other = sheet("ВИЧ+ПрочГепатит");
    EXPECT_EQ(other.displayText(6, 2), "B20.0");
    EXPECT_EQ(other.displayText(6, 8), "1");
    EXPECT_EQ(cells(other, 7, 2, 8), (QStringList{"B20.3", kB20_3, "4А", "", "B16.9 ", "Острый гепатит B ", "1"}));
    EXPECT_EQ(cells(other, 8, 2, 8).join(QString()), "");
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(CoinfectionLists, PersonSheetsWriteEveryHepatitisOfTheGroupBelowThePatient)
{
    run();
    const office::Worksheet& c = sheet("На_учётеВИЧ+ХГС");
    EXPECT_EQ(cells(c, 6, 2, 4), (QStringList{"Антонов", "Борис", "Викторович"}));
    // Columns 10 to 15 hold the HIV diagnosis and 16 to 21 the hepatitis, each block ending with
    // its date. The two genotypes are separate PRIZ_DIAG rows, 2 and 4, joined by a comma in one
    // cell.
    EXPECT_EQ(cells(c, 6, 10, 21), (QStringList{"B20.3", kB20_3, "4А", "кандидоз ", "", "20.05.2015", "B18.2", kB18_2,
                                                "1b, 3a", "", "", "10.02.2016"}));
    EXPECT_EQ(c.displayText(6, 26), "состоит на учете");

    // The second hepatitis adds another block of six columns, so B18.1 stands in 16 + 6 = 22 and
    // the register state moves from column 26 to 32.
    const office::Worksheet& both = sheet("На_учётеВИЧ+ХГС_и_В");
    EXPECT_EQ(both.displayText(6, 16), "B18.2");
    EXPECT_EQ(both.displayText(6, 22), "B18.1");
    EXPECT_EQ(both.displayText(6, 32), "состоит на учете");

    // Three hepatitides take three rows; the next patient starts below them.
    const office::Worksheet& other = sheet("На_учётеВИЧ+ПрочГепатит");
    EXPECT_EQ(other.displayText(6, 2), "Дмитриев");
    EXPECT_EQ(other.displayText(6, 22), "астма");
    // The codes are expected in the order of their DIAG_PACIEN records 9, 10 and 11. Sorted by
    // code, B15.9 would come first.
    for (const auto& [row, code] : {std::pair{6, "B17.1"}, {7, "B15.9"}, {8, "B19.9"}})
        EXPECT_EQ(other.displayText(row, 16), code) << "row " << row;
    // The patient's own columns are filled in the first of the three rows only, so the next name
    // is found in row 6 + 3 = 9.
    EXPECT_EQ(other.displayText(7, 2), "");
    EXPECT_EQ(other.displayText(9, 2), "Жуков");
    EXPECT_EQ(other.displayText(9, 16), "B16.9");
    EXPECT_EQ(other.displayText(10, 2), "");
}

TEST_F(CoinfectionLists, AGroupWithoutPatientsLeavesItsSheetsWithoutAMessage)
{
    // Белова is the only patient of group 2, so taking her off the register empties both sheets of
    // that group. run() still accepts no message but the closing question.
    seed("update KARTA set PRIZ_UCH = '1' where NOM = 2;");
    run();
    EXPECT_EQ(sheet("ВИЧ+ХГВ").displayText(6, 2), "");
    EXPECT_EQ(sheet("На_учётеВИЧ+ХГВ").displayText(6, 2), "");
    // The headings are written even when no data row follows them.
    EXPECT_EQ(sheet("ВИЧ+ХГВ").displayText(5, 2), "Код МКБ-10 (ВИЧ)");
}

}  // namespace
}  // namespace reports_test
