// The vaccination list, read back from the workbook it shows.

#include "report_fixture.h"

#include "platform/db/trace.h"
#include "reports/vaccination_list.h"
#include "settings/shared_settings.h"

namespace reports_test {
namespace {

// Белова, without a district, in the first institution by name; Антонов
// with three vaccinations in 2024 and one in 2023; the namesakes Ковалев 2
// and 3 in one institution and district, their vaccinations dated in turn.
const char* const kVaccinations = R"sql(
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_LPU (KOD_LPU, NAME) values (2, 'Инфекционная больница');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_LGOT (N_LGOT, NAME) values (1, 'Инвалиды II группы');
insert into SP_PROFILAKTIKA_INF (N_PROFIL, NAME) values (1, 'Гепатит B');
insert into SP_PROFILAKTIKA_INF (N_PROFIL, NAME) values (2, 'Грипп');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_SNILS, SER_POL, COD_RAION, NAS_PUNKT, ADRES, INVALID, INV_DATA,
    N_LGOT, KOD_LPU)
  values (1, 'Антонов', 'Борис', 'Викторович', '1980-03-14', '112-345-678 01', '63', 1, 'Самара', 'ул. Гагарина, 1',
    '2', '2018-05-16', 1, 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, COD_RAION, NAS_PUNKT, INVALID, KOD_LPU)
  values (2, 'Ковалев', 'Игорь', 'Петрович', '1969-06-03', 1, 'Самара', '5', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, COD_RAION, NAS_PUNKT, KOD_LPU)
  values (3, 'Ковалев', 'Игорь', 'Петрович', '1974-02-21', 1, 'Самара', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, NAS_PUNKT, INVALID, KOD_LPU)
  values (4, 'Белова', 'Татьяна', 'Николаевна', '1962-01-30', 'Чапаевск', '3', 2);
insert into KARTA (NOM, FAM, IMJA, OTCH) values (5, 'Дмитриев', 'Олег', 'Павлович');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (1, 1, 1, '2015-05-20');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) values (1, 1, '2024-05-10', 1, 'Энджерикс', 'вторая доза');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (2, 1, '2024-02-10', 1, 'Энджерикс');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (3, 1, '2024-10-01', 2, 'Гриппол');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (4, 1, '2023-10-01', 2, 'Гриппол');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (5, 2, '2024-02-01', 2, 'Гриппол');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (6, 3, '2024-03-01', 2, 'Совигрипп');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (7, 2, '2024-06-01', 1, 'Регевак');
insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA) values (8, 4, '2024-04-04', 2, 'Гриппол');
)sql";

using Block = QStringList;  // columns 1 to 11
// Eleven null strings, which Qt compares equal to empty text. It stands in the rows that continue
// a patient, where columns 1 to 11 are left blank and the first row alone carries the block.
const Block kNoBlock(11);
// Column 1 stays empty here because the number depends on the patient's place in the list, so
// numbered() fills it in. Several cells are composed: the district gets the suffix " р-он", column
// 9 joins the diagnosis with its date in brackets, and column 11 joins the disability group, the
// name of the benefit and the date from INV_DATA. The seeded ISO dates come back as
// day.month.year.
const Block kAntonov{"",
                     "Поликлиника № 1",
                     "Антонов Борис Викторович",
                     "14.03.1980",
                     "Ленинский р-он",
                     "Самара",
                     "ул. Гагарина, 1",
                     "B20.3",
                     "Болезнь, вызванная ВИЧ (20.05.2015)",
                     "112-345-678 01",
                     "2 группа Инвалиды II группы 16.05.2018"};

// The block comes by value, so the shared constant keeps its empty number: Антонов is "2" in the
// period's list and "1" in his own.
Block numbered(const char* number, Block block)
{
    block[0] = number;
    return block;
}

// Columns 1 to 25: the block, then the vaccination in 13, 14, 15, 23, 25.
QStringList row(const Block& block, const char* prophylaxis, const char* vaccine, const char* policy, const char* date,
                const char* note = "")
{
    // Everything after the copied block is placed by position alone, so the order of the appends
    // is the order of the columns.
    QStringList cells = block;
    // The leading blank is column 12, which puts prophylaxis, vaccine and policy in 13 to 15.
    cells << "" << prophylaxis << vaccine << policy;
    // Seven blanks bring the row to 22 cells, so that the date appended next falls in column 23.
    for (int column = 16; column <= 22; ++column)
        cells << "";
    cells << date << "" << note;
    return cells;
}

// GoogleTest makes a new fixture for each test, so the cards and vaccinations are seeded anew each
// time.
class VaccinationList : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kVaccinations);
    }

    // Data begins in row 5, under the headings. The loop reads just the expected rows, so the
    // count at the end is what catches a surplus row.
    void expectRows(const office::Worksheet& sheet, const std::vector<QStringList>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rowTexts(sheet, 5 + int(i)), rows[i]) << "row " << 5 + i;
        EXPECT_EQ(dataRows(sheet), int(rows.size()));
    }
};

// The order under test is institution name, then patient, then date. "Инфекционная больница" sorts
// before "Поликлиника № 1", so Белова precedes Антонов. His vaccination of 10 February comes
// before that of 10 May although it was inserted later.
TEST_F(VaccinationList, APeriodListsEveryPatientsVaccinationsUnderOneBlock)
{
    // The argument "0" asks for the list over a period; another value is the number of one
    // patient's card.
    const office::Worksheet& sheet = runShown([] { reports::Vakcina("0"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Вакцинация"}, {3, 25, "Примечания"}, {4, 14, "Вакцина"}});
    // Missing parts leave their fixed text behind: without a district the suffix " р-он" stands
    // alone, and a group without benefit or date keeps the space after "группа".
    const Block belova{"1",
                       "Инфекционная больница",
                       "Белова Татьяна Николаевна",
                       "30.01.1962",
                       " р-он",
                       "Чапаевск",
                       "",
                       "",
                       "",
                       "",
                       "3 группа "};
    // Card 2 has INVALID '5' and card 3 has none, yet column 11 is empty for both, so the copy
    // below changes just the number and the birth date.
    const Block kovalev2{
        "3", "Поликлиника № 1", "Ковалев Игорь Петрович", "03.06.1969", "Ленинский р-он", "Самара", "", "", "", "", ""};
    Block kovalev3 = kovalev2;
    kovalev3[0] = "4";
    kovalev3[3] = "21.02.1974";
    // Seven of the eight seeded vaccinations, as the one of 1 October 2023 lies before the period.
    // The policy is not part of the block and is repeated on Антонов's continuation rows. By date
    // alone, the row of 1 March of the second Ковалев would split the first one's rows of 1
    // February and 1 June.
    expectRows(sheet, {
                          row(belova, "Грипп", "Гриппол", "", "04.04.2024"),
                          row(numbered("2", kAntonov), "Гепатит B", "Энджерикс", "63", "10.02.2024"),
                          row(kNoBlock, "Гепатит B", "Энджерикс", "63", "10.05.2024", "вторая доза"),
                          row(kNoBlock, "Грипп", "Гриппол", "63", "01.10.2024"),
                          // Namesakes: each patient's vaccinations stay together.
                          row(kovalev2, "Грипп", "Гриппол", "", "01.02.2024"),
                          row(kNoBlock, "Гепатит B", "Регевак", "", "01.06.2024"),
                          row(kovalev3, "Грипп", "Совигрипп", "", "01.03.2024"),
                      });
    const office::StyleSheet& styles = shown->styles();
    // Seven rows from row 5 end at row 11. Column 24 is empty there but framed all the same, and
    // the frame stops before row 12.
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(11, 24)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(12, 1)));
}

TEST_F(VaccinationList, OnePatientsListHasNoPeriodAndClearsIt)
{
    // A valid period is set beforehand so that the checks at the end prove it was cleared and not
    // merely never set.
    PeriodBegin = kYearBegin;
    PeriodEnd = kYearEnd;
    gui_test::ScriptedModals modals;  // no dialog may be shown
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::Vakcina("1");
    EXPECT_TRUE(modals.shown.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    const office::Worksheet& sheet = shownSheet();
    // Four rows include the vaccination of 2023, which shows that the period left over from before
    // does not narrow the list.
    EXPECT_EQ(dataRows(sheet), 4);
    EXPECT_EQ(rowTexts(sheet, 5), row(numbered("1", kAntonov), "Грипп", "Гриппол", "63", "01.10.2023"));
    // Row 8 is the fourth and last row, so the dates run upwards from 2023 in row 5.
    EXPECT_EQ(sheet.displayText(8, 23), "01.10.2024");
    EXPECT_FALSE(PeriodBegin.isValid());
    EXPECT_FALSE(PeriodEnd.isValid());
}

TEST_F(VaccinationList, NothingToListShowsNoDataAndNoWorkbook)
{
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    // Card 5 exists, so it is the lack of vaccinations and not of the patient that leads to the
    // message.
    reports::Vakcina("5");  // a patient without vaccinations
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
}

// A cancelled period runs nothing, as a cancelled dialog does elsewhere.
TEST_F(VaccinationList, ACancelledPeriodRunsNothing)
{
    int statements = 0;
    // The hook is set after SetUp, so the seeding is not counted. It counts through a reference to
    // the local variable.
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry&) { ++statements; });
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    gui_test::ScriptedMessages messages;  // no message may be shown
    reports::Vakcina("0");
    // The previous hook must be back before the test returns, since the counting one refers to a
    // local variable that ends with it.
    db::setTraceHook(previous);
    EXPECT_EQ(modals.shown, QStringList{"Form4"});
    EXPECT_EQ(statements, 0);
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace reports_test
