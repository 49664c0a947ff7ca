// The laboratory and additional investigation lists, read back from the
// workbooks they show, and the chooser that picks their investigation.

#include "report_fixture.h"

#include "data/data_module.h"
#include "reports/book_chooser.h"
#include "reports/investigation_lists.h"
#include "settings/shared_settings.h"

#include <QLabel>

namespace reports_test {
namespace {

// Антонов: hepatitis with an addition, two genotype signs, an activity and
// a fibrosis sign, then HIV; the biochemistry of 1 March with its three
// indicators, of 1 May without ALT but with glucose, which is not one of
// the method's indicators, and an empty bilirubin; two ultrasounds on one
// date. Белова: no diagnosis, bilirubin alone, one ultrasound. Results of
// another method and out of the period are not listed.
const char* const kInvestigations = R"sql(
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, COD_RAION, NAS_PUNKT, ADRES)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-03-14', 1, 'Самара', 'ул. Гагарина, 1');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, NAS_PUNKT)
  values (4, 'Белова', 'Татьяна', 'Николаевна', 'Ж', '1962-01-30', 'Чапаевск');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DOPOLN) values (1, 1, 2, '2016-02-10', 'впервые');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (2, 1, 1, '2019-09-01');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 2, 1, 1, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 1, 1, 1, 'минимальная');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 4, 1, 1, '3a');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (4, 3, 1, 1, 'F2');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (5, 5, 1, 1, null);

insert into SP_LAB_ISSLED (N_LISSL, NAME) values (1, 'Биохимический анализ крови');
insert into SP_LAB_ISSLED (N_LISSL, NAME) values (2, 'Общий анализ мочи');
insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (1, 'АЛТ', 'Ед/л');
insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (2, 'АСТ', 'Ед/л');
insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (3, 'Билирубин', 'мкмоль/л');
insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (4, 'Глюкоза', 'ммоль/л');
insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (1, 1, 3, 3);
insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (2, 1, 1, 1);
insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (3, 1, 2, 2);
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (1, 1, 1, 1, '2024-03-01', '40');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (2, 1, 1, 2, '2024-03-01', '35');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (3, 1, 1, 3, '2024-03-01', '12');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (4, 1, 1, 4, '2024-05-01', '5.2');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (5, 1, 1, 2, '2024-05-01', '30');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (6, 1, 1, 3, '2024-05-01', '');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (7, 4, 1, 3, '2024-04-01', '20');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (8, 4, 2, 1, '2024-04-02', '7');
insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (9, 4, 1, 1, '2023-04-01', '9');

insert into SP_ISSLED (N_ISSL, NAME) values (1, 'Ультразвуковое исследование');
insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (1, 1, 'УЗИ печени');
insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (2, 1, 'УЗИ почек');
insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, RESUME, VRACH)
  values (1, 1, 1, 1, '2024-02-10', 'Диффузные изменения', 'Петров С.Н.');
insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, VRACH) values (2, 1, 1, 2, '2024-02-10', 'Петров С.Н.');
insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, RESUME) values (3, 4, 1, 1, '2024-03-10', 'Норма');
)sql";

// The nine person columns that begin a row. Dates are expected as day, month and year, and the
// district by its name from SP_RAION, not by its key.
const QStringList kAntonov{"1",          "Антонов",   "Борис",  "Викторович",     "М",
                           "14.03.1980", "Ленинский", "Самара", "ул. Гагарина, 1"};
// Neither a district nor an address is seeded for her, so those two cells stay empty while the
// columns after them keep their places.
const QStringList kBelova{"4", "Белова", "Татьяна", "Николаевна", "Ж", "30.01.1962", "", "Чапаевск", ""};
// Stands for the person columns of a patient's second and later rows, which are left blank. It
// needs as many entries as kAntonov, or everything appended to it would shift. Its null strings
// compare equal to empty cells.
const QStringList kNoPatient(9);
// Two diagnoses follow each other without a separator.
const QStringList kAntonovDiagnoses{
    "B18.2 Хронический вирусный гепатит C впервые, генотип 1b, 3a, активность минимальная, фиброз F2"
    "B20.3 Болезнь, вызванная ВИЧ",
    "01.09.2019"};
// Fills the text and the date column of the diagnoses. Nine person cells, these two and the date
// of the investigation make twelve, so the results begin in column 13.
const QStringList kNoDiagnosis(2);

// Both lists share one layout, headings in row 6 and data from row 7, which the two helpers below
// rely on. They differ in what follows column 12.
class InvestigationLists : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kInvestigations);
    }

    // Compares the data rows cell by cell, where last is the last column in use. One column more
    // is read and must be empty: with last 16, seventeen cells are compared with the sixteen
    // expected and an added empty one. The row after the last expected one must be blank too, so a
    // surplus row fails the test.
    void expectRows(const office::Worksheet& sheet, const std::vector<QStringList>& rows, int last)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rowTexts(sheet, 7 + int(i), last + 1), rows[i] + QStringList{""}) << "row " << 7 + i;
        EXPECT_TRUE(rowTexts(sheet, 7 + int(rows.size())).join(QString()).isEmpty());
    }
    // Probes the frame at chosen cells instead of walking all of it. With 3 rows and last 16, the
    // heading row 6 and rows 7 to 9 are framed up to column 16, while row 10 and column 17 must
    // have no thin borders.
    void expectFramed(const office::Worksheet& sheet, int rows, int last)
    {
        // A cell gives only its format, and the workbook's style sheet tells which borders belong
        // to it. Calling this therefore needs a report that has already been shown.
        const office::StyleSheet& styles = shown->styles();
        for (const auto& [r, c] : {std::pair{6, last}, {7, 1}, {6 + rows, last}, {7, last}})
            EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(r, c))) << "row " << r << ", column " << c;
        EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(7 + rows, 1)));
        EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(7, last + 1)));
    }
};

// A result is found by its indicator and not by its position. On 1 May there is no ALT, so 30
// still stands under АСТ, and the empty bilirubin gives an empty cell without a unit.
TEST_F(InvestigationLists, LaboratoryValuesStandUnderTheirOwnIndicator)
{
    // The title in row 2 is taken from this global and not looked up by the key "1", so it has to
    // be set before the run.
    ChooserText = "Биохимический анализ крови";
    const office::Worksheet& sheet = runShown([] { reports::Otchet_LAB("1"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{2, 1, "Биохимический анализ крови"}, {4, 1, "за период с 01.01.2024 по 31.12.2024"}});
    // The method's own indicators follow NPP, although bilirubin was inserted first. Glucose has
    // results but no row in LAB_ISSL_PRIZ, and gets a column after them. The fifth text, from
    // column 17, shows that no further heading follows.
    EXPECT_EQ(rowTexts(sheet, 6, 17).mid(12), (QStringList{"АЛТ", "АСТ", "Билирубин", "Глюкоза", ""}));
    expectRows(sheet,
               {
                   kAntonov + kAntonovDiagnoses + QStringList{"01.03.2024", "40 Ед/л", "35 Ед/л", "12 мкмоль/л", ""},
                   kNoPatient + kAntonovDiagnoses + QStringList{"01.05.2024", "", "30 Ед/л", "", "5.2 ммоль/л"},
                   kBelova + kNoDiagnosis + QStringList{"01.04.2024", "", "", "20 мкмоль/л", ""},
               },
               16);
    expectFramed(sheet, 3, 16);
}

// One row covers a patient's investigations of one date, each with its kind, conclusion and
// doctor. Антонов's two ultrasounds fill columns 13 to 15 and 16 to 18, and a missing conclusion
// leaves its cell empty without moving the doctor. Белова's single one leaves the second three
// blank.
TEST_F(InvestigationLists, AdditionalInvestigationsTakeThreeColumnsEach)
{
    // The title names the investigation from SP_ISSLED, while the cells of the rows name its kinds
    // from SP_ISSLED2.
    ChooserText = "Ультразвуковое исследование";
    const office::Worksheet& sheet = runShown([] { reports::Otchet_D_ISSL("1"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{2, 1, "Ультразвуковое исследование"}, {6, 13, "Вид исследования"}});
    expectRows(sheet,
               {
                   kAntonov + kAntonovDiagnoses +
                       QStringList{"10.02.2024", "УЗИ печени", "Диффузные изменения", "Петров С.Н.", "УЗИ почек", "",
                                   "Петров С.Н."},
                   kBelova + kNoDiagnosis + QStringList{"10.03.2024", "УЗИ печени", "Норма", "", "", "", ""},
               },
               18);
    // The widest row, not the last one, sets the frame.
    expectFramed(sheet, 2, 18);
}

TEST_F(InvestigationLists, ACancelledPeriodOrAnEmptyOneRunsNothing)
{
    // The earliest seeded result is of April 2023, so the year 2022 is a valid period in which
    // nothing is found.
    for (const bool cancelled : {true, false}) {
        gui_test::ScriptedModals modals;
        modals.answer(cancelled ? cancel() : period({2022, 1, 1}, {2022, 12, 31}));
        gui_test::ScriptedMessages messages;
        // Only the empty period brings up a message, so an answer is prepared for that turn alone.
        if (!cancelled)
            messages.answer(ui::MsgResult::OK);
        reports::Otchet_LAB("1");
        EXPECT_EQ(messages.texts(), cancelled ? QStringList() : QStringList{"Нет данных."});
        // No workbook may be opened in either case, not even one with headings only.
        EXPECT_TRUE(opened.isEmpty());
    }
}

// The chooser offers the laboratory investigations, runs the list with the
// chosen one and is bound back to the benefit kinds, also after a cancel.
TEST_F(InvestigationLists, TheChooserOffersTheBookAndIsRestoredAfterwards)
{
    const reports::ChooserBook laboratory{50, &dm->DataSource53, "N_LISSL"};
    // The cancelled turn comes first, so the second one also shows that the chooser can be bound
    // to the book again after a cancel.
    for (const bool chosen : {false, true}) {
        gui_test::ScriptedModals modals;
        // This runs while the dialog is up, the only time at which the temporary binding to the
        // book can be seen.
        modals.answer([chosen](QDialog&) {
            EXPECT_EQ(MenuMode, 50);
            EXPECT_EQ(Form2->Label2->text(), "Лабораторные исследования");
            EXPECT_EQ(Form2->RxDBLookupCombo2->listSource(), &dmV->DataSource53);
            EXPECT_EQ(Form2->RxDBLookupCombo2->keyField(), "N_LISSL");
            // The book's query is open only as long as the chooser needs it; after the call it is
            // expected to be closed again.
            EXPECT_TRUE(dmV->IBQuery53.active());
            if (!chosen) {
                Form2->reject();
                return int(QDialog::Rejected);
            }
            // Key 2 is 'Общий анализ мочи'. The button's handler is called as a click would do it,
            // and the name is expected in ChooserText afterwards.
            Form2->RxDBLookupCombo2->setKeyValue(2);
            Form2->BitBtn1Click();
            return int(QDialog::Accepted);
        });
        QStringList keys;
        reports::runChosenFromBook(laboratory, "Лабораторные исследования", [&](const QString& key) {
            // The lookup is already bound back when the list starts, not just after it returns. A
            // list that fails or opens the chooser itself would thus meet the usual binding.
            EXPECT_EQ(Form2->RxDBLookupCombo2->listSource(), &dmV->DataSource4);
            keys << key << ChooserText;
        });
        // The callback adds the key and the text together, so an empty list proves that it did not
        // run after the cancel.
        EXPECT_EQ(keys, chosen ? (QStringList{"2", "Общий анализ мочи"}) : QStringList());
        EXPECT_EQ(Form2->RxDBLookupCombo2->listSource(), &dmV->DataSource4);
        EXPECT_EQ(Form2->RxDBLookupCombo2->keyField(), "N_KATLGOT");
        EXPECT_FALSE(dmV->IBQuery53.active());
    }
}

}  // namespace
}  // namespace reports_test
