// The hepatitis centre's four-sheet lists, read back from the workbook.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "reports/centre_lists.h"

namespace reports_test {
namespace {

// Антонов: hepatitis C with two genotype signs, an activity and a fibrosis,
// and HIV besides; a first visit in February, the last one in May. Белова:
// hepatitis C without signs, died, no visits. Ковалев: hepatitis B and
// hepatitis C of fibrosis F3, a first visit in June. The card's own column
// EPID_ANAM holds a text of its own, the book's name is what the list shows.
const char* const kCentre = R"sql(
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_SOC_STATUS (N_SS, NAME) values (1, 'работающий');
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'парентеральный');
insert into SP_PRIVER_LECH (N_PRLECH, NAME) values (1, 'высокая');
insert into SP_PROTIV_POKAZ (N_PPOK, NAME) values (1, 'нет');
insert into SP_RESULT (COD_RES, NAME) values (1, 'улучшение');
insert into SP_ISHOD (COD_ISH, NAME) values (1, 'выписан');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B18.1', 'Хронический вирусный гепатит B');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, PRIZ_UCH, N_SS, N_PRLECH,
    DIAG_SOPUT, EPID_ANAM, SOC_STATUS)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-03-14', '0', 1, 'Самара', 'ул. Гагарина, 1', '0', 1, 1,
    'гипертония', 'из карты', 'из карты');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, PR_LIVE, PRIZ_UCH, DAT_SNYAT_UCH)
  values (2, 'Белова', 'Татьяна', 'Николаевна', 'Ж', '1', '2', '2023-01-01');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, PRIZ_UCH)
  values (3, 'Ковалев', 'Игорь', 'Петрович', 'М', '1969-06-03', '0', '0');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DOPOLN, DAT_POST_UCH, N_EPID, N_PPOK)
  values (1, 1, 2, '2016-02-10', 'впервые', '2016-03-01', 1, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (2, 1, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 2, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (4, 3, 3);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, OSLOG) values (5, 3, 2, 'асцит');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 2, 1, 1, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 1, 1, 1, 'минимальная');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 4, 1, 1, '3a');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (4, 3, 1, 1, 'F2');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (5, 3, 5, 3, 'F3');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, PR_END, SHEMA_LECH)
  values (1, 1, '2024-02-01', '0', '1', 'схема 1');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE, PR_END, SHEMA_LECH, COD_RES, COD_ISH)
  values (2, 1, '2024-05-01', '1', '0', 'схема 2', 1, 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, VPERVYE) values (3, 3, '2024-06-01', '0');
)sql";

// These repeat the DIAG7 names of the seed, which the sheets print, so a change of the seeded text
// has to be made here too.
const char* const kB18_1 = "Хронический вирусный гепатит B";
const char* const kB18_2 = "Хронический вирусный гепатит C";

// Full years: the difference of the years, less one while this year's birthday is still ahead. For
// 14.03.1980 that gives 43 on 13.03.2024 and 44 a day later. The age on the sheet moves with the
// current date, so a fixed number would stop matching.
int ageToday(const QDate& birth)
{
    const QDate today = QDate::currentDate();
    return today.year() - birth.year() - (QDate(today.year(), birth.month(), birth.day()) > today ? 1 : 0);
}

// Runs hepatitisCentreLists on the seeded patients and reads the four sheets back by index: 0 and
// 2 hold the groups with their counts, 1 and 3 the persons. The first two take in all patients,
// the last two those with a first visit in the period. run() has to come before sheet(), since
// sheet() reads through shown.
class HepatitisLists : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kCentre);
    }

    // Runs the four sheets over the period; `noData` "Нет данных." first.
    void run(const QDate& begin, const QDate& end, int noData = 0)
    {
        gui_test::ScriptedModals modals;
        modals.answer(period(begin, end));
        gui_test::ScriptedMessages messages;
        QStringList expected;
        // A sheet without rows brings its own message ahead of the question about Excel, so noData
        // 2 expects three texts in all. The order counts, as the whole list is compared.
        for (int i = 0; i < noData; ++i) {
            messages.answer(ui::MsgResult::OK);
            expected << "Нет данных.";
        }
        messages.answer(ui::MsgResult::OK);
        expected << "Закрыть EXCEL?";
        reports::hepatitisCentreLists();
        EXPECT_EQ(messages.texts(), expected);
        shownSheet();
    }
    const office::Worksheet& sheet(int index) { return shown->sheetAt(index); }

    // Leaves out column 1, so the text at index i comes from column i + 2: index 16 is column 18.
    // The last argument is a sheet column, and 33 gives 32 texts.
    static QStringList cells(const office::Worksheet& sheet, int row, int last)
    {
        return rowTexts(sheet, row, last).mid(1);
    }
};

QStringList group(const char* kod, const char* name, const char* genotype, const char* activity, const char* fibrosis,
                  const char* patients, const char* visits)
{
    return {kod, name, genotype, activity, fibrosis, patients, visits};
}

TEST_F(HepatitisLists, GroupedSheetsCountDiagnosesAndVisitsOfAllAndOfFirstVisits)
{
    run(kYearBegin, kYearEnd);
    const office::Worksheet& all = sheet(0);
    EXPECT_EQ(all.displayText(3, 2), "за период с 01.01.2024 по 31.12.2024");
    // A patient's sign of another diagnosis keeps the B group's visits out, as the
    // visits are matched to the group by the patient's signs.
    EXPECT_EQ(cells(all, 6, 8), group("B18.1", kB18_1, "", "", "", "1", "0"));
    EXPECT_EQ(cells(all, 7, 8), group("B18.2", kB18_2, "", "", "", "1", "0"));
    EXPECT_EQ(cells(all, 8, 8), group("B18.2", kB18_2, "", "", "F3", "1", "1"));
    // Антонов's one hepatitis diagnosis has two genotype signs and so stands in two groups, each
    // with his visits of February and May. The patient counts therefore add up to five over the
    // sheet, though there are three patients. His B20.3 has no group, not being hepatitis.
    EXPECT_EQ(cells(all, 9, 8), group("B18.2", kB18_2, "1b", "минимальная", "F2", "1", "2"));
    EXPECT_EQ(cells(all, 10, 8), group("B18.2", kB18_2, "3a", "минимальная", "F2", "1", "2"));
    EXPECT_TRUE(cells(all, 11, 8).join(QString()).isEmpty());

    const office::Worksheet& first = sheet(2);
    EXPECT_EQ(cells(first, 6, 8), group("B18.1", kB18_1, "", "", "", "1", "0"));
    // Белова's group without signs is missing here, as she has no first visit, and the rows move
    // up by one. Ковалев's June visit is a first one and still counts.
    EXPECT_EQ(cells(first, 7, 8), group("B18.2", kB18_2, "", "", "F3", "1", "1"));
    EXPECT_EQ(cells(first, 8, 8).mid(0, 3), (QStringList{"B18.2", kB18_2, "1b"}));
    EXPECT_EQ(cells(first, 9, 8).mid(0, 3), (QStringList{"B18.2", kB18_2, "3a"}));
    EXPECT_TRUE(cells(first, 10, 8).join(QString()).isEmpty());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// A sign stored as an empty text is no sign: Ковалев's F3 diagnosis with an
// empty activity is one group with Дмитриев's F3 diagnosis without one, and
// Ковалев's visit is counted.
TEST_F(HepatitisLists, AnEmptySignTextCountsAsNoSign)
{
    // The empty sign goes to diagnosis 5, Ковалев's hepatitis C, as an activity. Дмитриев gets the
    // same diagnosis and F3 with no activity row at all.
    seed("insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (6, 1, 5, 3, '');"
         "insert into KARTA (NOM, FAM, PRIZ_UCH) values (4, 'Дмитриев', '0');"
         "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 4, 2);"
         "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (7, 3, 6, 4, 'F3');");
    run(kYearBegin, kYearEnd);
    // Two patients but one visit, as Дмитриев has none. Were the empty text kept apart, F3 would
    // take two rows and push 1b down from row 9.
    EXPECT_EQ(cells(sheet(0), 8, 8), group("B18.2", kB18_2, "", "", "F3", "2", "1"));
    EXPECT_EQ(cells(sheet(0), 9, 8).mid(0, 3), (QStringList{"B18.2", kB18_2, "1b"}));
    EXPECT_EQ(cells(sheet(2), 7, 8), group("B18.2", kB18_2, "", "", "F3", "1", "1"));
}

TEST_F(HepatitisLists, PersonSheetsListEveryHepatitisDiagnosisOfAPatient)
{
    run(kYearBegin, kYearEnd);
    // The card's own EPID_ANAM and SOC_STATUS texts must not show up; the names from the books do.
    // The treatment, the result, the outcome and "незакончен" come from the May visit, not from
    // February's, which has "схема 1" and PR_END 1. The HIV diagnosis gets no row and is put in a
    // cell of this one.
    const QStringList antonov{"Антонов",
                              "Борис",
                              "Викторович",
                              "М",
                              "14.03.1980",
                              QString::number(ageToday({1980, 3, 14})),
                              "города",
                              "Ленинский",
                              "Самара, ул. Гагарина, 1",
                              "B18.2",
                              kB18_2,
                              "1b, 3a",
                              "минимальная",
                              "F2",  // two genotype signs in one cell
                              "впервые",
                              "10.02.2016",
                              "",
                              "B20.3 Болезнь, вызванная ВИЧ",
                              "гипертония",
                              "01.03.2016",
                              "парентеральный",
                              "работающий",
                              "состоит на учете",
                              "",
                              "01.02.2024",
                              "01.05.2024",
                              "схема 2",
                              "высокая",
                              "нет",
                              "незакончен",
                              "улучшение",
                              "выписан"};
    // Empty fields leave their marks: without a birth date the age prints as 0, and without a
    // place and an address the separating comma and space remain. PRIZ_UCH 2 prints as "умер",
    // with DAT_SNYAT_UCH in the next cell.
    const QStringList belova{"Белова", "Татьяна",    "Николаевна", "Ж", "", "0", "области", "", ", ", "B18.2", kB18_2,
                             "",       "",           "",           "",  "", "",  "",        "", "",   "",      "",
                             "умер",   "01.01.2023", "",           "",  "", "",  "",        "", "",   ""};
    const office::Worksheet& all = sheet(1);
    EXPECT_EQ(all.displayText(3, 2), "за период с 01.01.2024 по 31.12.2024");
    EXPECT_EQ(cells(all, 6, 33), antonov);
    EXPECT_EQ(cells(all, 7, 33), belova);
    // Ковалев has two hepatitis diagnoses and so two rows, B18.1 before B18.2. F3 and "асцит" are
    // seeded on the second.
    EXPECT_EQ(cells(all, 8, 33).mid(9, 2), (QStringList{"B18.1", kB18_1}));
    EXPECT_EQ(cells(all, 9, 33).mid(9, 7), (QStringList{"B18.2", kB18_2, "", "", "F3", "", ""}));
    EXPECT_EQ(cells(all, 9, 33).mid(16, 1), QStringList{"асцит"});
    // His one visit is the first and the last at once, so both dates are the same.
    EXPECT_EQ(cells(all, 9, 33).mid(24, 2), (QStringList{"01.06.2024", "01.06.2024"}));
    EXPECT_TRUE(cells(all, 10, 33).join(QString()).isEmpty());

    const office::Worksheet& first = sheet(3);
    // A first visit in the period selects the patient, but the row is the same as on sheet 1, with
    // the May visit included.
    EXPECT_EQ(cells(first, 6, 33), antonov);
    EXPECT_EQ(first.displayText(7, 2), "Ковалев");
    EXPECT_EQ(first.displayText(8, 2), "Ковалев");
    EXPECT_TRUE(cells(first, 9, 33).join(QString()).isEmpty());
}

TEST_F(HepatitisLists, APeriodWithoutFirstVisitsLeavesTheirSheetsEmpty)
{
    // The seeded visits are all of 2024, so sheets 2 and 3 find nothing and give the two messages.
    // Sheets 0 and 1 keep their rows, since diagnoses are listed even without a visit in the
    // period.
    run({2025, 1, 1}, {2025, 12, 31}, 2);
    EXPECT_EQ(sheet(0).displayText(7, 2), "B18.2");
    EXPECT_EQ(sheet(1).displayText(6, 2), "Антонов");
    EXPECT_EQ(sheet(2).displayText(6, 2), "");
    EXPECT_EQ(sheet(3).displayText(6, 2), "");
}

TEST_F(HepatitisLists, ALeftPeriodOpensNothingAndKeepsTheTransaction)
{
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    reports::hepatitisCentreLists();
    EXPECT_TRUE(opened.isEmpty());
    // A finished run ends the transaction; one left at the period dialog must not, so the
    // transaction open beforehand is still there.
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
