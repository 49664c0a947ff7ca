// The dispensary register lists, the planned / came / did not come lists and
// the screen list of the patients who missed their dispensary visit, read
// back from the workbooks and the universal book.

#include "report_fixture.h"

#include "data/data_module.h"
#include "dialogs/date_dialog.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/dates.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "refbooks/universal_book.h"
#include "reports/dispensary_lists.h"
#include "reports/register_lists.h"
#include "settings/shared_settings.h"

namespace reports_test {
namespace {

// 1 Антонов: HIV B20.3 of stage 4А with a manifestation and an empty sign,
//   then K29.5 and hepatitis C; a dispensary visit planned for 15.03.2024,
//   visits of 2023 and February 2024; two benefit kinds are not his.
// 2 Белова: hepatitis C with genotype, activity and fibrosis, two benefit
//   kinds, no birth date, no visits; planned for 10.05.2024.
// 3 Ковалев: only B24.1, an HIV code as a subcode of the category B24, the
//   last of the range B20 to B24; planned for 01.04.2024, no visits.
// 4 Дмитриев: Z21, from another town, next visit of another kind; a visit
//   in April 2024.
// 5 Егорова: HIV, dead, planned for 01.03.2024 and never came.
// 6 Жуков: HIV, his dispensary visit planned ten days ago, after the end of
//   his last visit.
const char* const kDispensary = R"sql(
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Сергей', 'Николаевич');
insert into SP_SLED_YAV (N_SY, NAME) values (1, 'диспансерное наблюдение');
insert into SP_SLED_YAV (N_SY, NAME) values (2, 'контроль анализов');
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Активность', 1);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'Генотип HCV', 2);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (3, 'Фиброз', 3);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (7, 'Стадия', 4);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (9, 'Проявления', 5);
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B24.1', 'Болезнь, вызванная ВИЧ, неуточненная');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'K29.5', 'Хронический гастрит');
insert into DIAG7 (NOM7, KOD, NAME) values (5, 'Z21', 'Бессимптомный инфекционный статус');

insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, COD_KAT,
    PRIZ_UCH, INVALID, KOD_LPU, COD_VR, N_SY, DAT_SLED, DIAG_SOPUT)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-01-01', '112-345-678 01', '0', 1, 'Самара', 'ул. Гагарина, 1',
    1, '0', '2', 1, 1, 1, '2024-03-15', 'Гастрит');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, COD_KAT, PRIZ_UCH, COD_VR, N_SY,
    DAT_SLED)
  values (2, 'Белова', 'Татьяна', 'Николаевна', 'Ж', '1', 1, 'Чапаевск', 'ул. Советская, 5', 2, '1', 1, 1, '2024-05-10');
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, PRIZ_UCH, N_SY, DAT_SLED)
  values (3, 'Ковалев', 'Игорь', '0', '0', 1, '2024-04-01');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, PRIZ_UCH, COD_VR, N_SY, DAT_SLED)
  values (4, 'Дмитриев', 'Олег', 'Павлович', 'М', '1990-01-01', '3', '0', 1, 2, '2024-04-01');
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, PRIZ_UCH, N_SY, DAT_SLED)
  values (5, 'Егорова', 'Мария', '0', '2', 1, '2024-03-01');
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, PRIZ_UCH, N_SY, DAT_SLED)
  values (6, 'Жуков', 'Петр', 'Ильич', '1975-01-01', '0', '0', 1, current_date - 10);

insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (1, 2, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (2, 2, 2);

insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, OSLOG) values (1, 1, 1, '2015-05-20', 'кандидоз');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (2, 1, 4);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (3, 1, 2, '2016-02-10');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (4, 2, 2, '2019-09-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 3, 3);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 4, 5);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (7, 5, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (8, 6, 1);
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 9, 1, 1, 'герпес');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 7, 1, 1, '4А');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 1, 1, 1, '');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (4, 2, 4, 2, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (5, 1, 4, 2, 'минимальная');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (6, 3, 4, 2, 'F1');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (7, 7, 8, 6, '3');

insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (1, 1, '2023-06-01', '2023-06-10');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (2, 1, '2024-02-01', '2024-02-05');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (3, 4, '2024-04-20', '2024-04-21');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (4, 6, current_date - 45, current_date - 40);
)sql";

// Must stay equal to the DIAG7 names of the seed, since the expected cells are built from it. The
// name of B24.1 starts with the same words but goes on with "неуточненная", so that one is spelled
// out where it is expected.
const char* const kHivName = "Болезнь, вызванная ВИЧ";
const char* const kHepatitisName = "Хронический вирусный гепатит C";

// The age expected for Антонов. He is born on 1 January, so his birthday has been reached on
// whatever day the tests run and the plain difference of years is his full age: in 2025 it gives
// 45. A seed date later in the year would make this wrong until that birthday.
QString yearsSince1980()
{
    return QString::number(QDate::currentDate().year() - 1980);
}

// Gives the lists the two forms they reach through globals, the date dialog Form32 and the
// universal book un_spr. The fixture owns both objects; the globals only point at them for the
// length of one test.
class DispensaryLists : public ReportTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come before the seed, and the forms are created last, when the
        // rows are already in place.
        ReportTest::SetUp();
        seed(kDispensary);
        dateDialog = std::make_unique<TForm32>();
        Form32 = dateDialog.get();
        book = std::make_unique<Tun_spr>();
        un_spr = book.get();
    }
    void TearDown() override
    {
        // The globals are cleared before the forms are destroyed, so that nothing can reach a dead
        // form through them, and the forms go before the base class takes down what it set up.
        un_spr = nullptr;
        Form32 = nullptr;
        book.reset();
        dateDialog.reset();
        ReportTest::TearDown();
    }

    // Runs a list of the date dialog with `day` chosen and returns its sheet.
    office::Worksheet& runOnDay(const std::function<void()>& builder, const QDate& day)
    {
        // The answers are queued before the list is started, because the dialog and the closing
        // question both appear inside the call of builder(). Both scripts end with this function,
        // so each run begins with fresh ones.
        gui_test::ScriptedModals modals;
        modals.answer([day](QDialog& dialog) {
            // A cast to a reference throws std::bad_cast when some other dialog comes up, so a
            // wrong dialog cannot pass for the date dialog.
            auto& form = dynamic_cast<TForm32&>(dialog);
            // The date goes in before the button's handler is called by hand; the Accepted
            // returned afterwards is what the list sees as the dialog's result.
            form.DateEdit1->setDate(day);
            form.BitBtn1Click();
            return int(QDialog::Accepted);
        });
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        builder();
        // The closing question must be the single message. A list without rows reports "Нет
        // данных." instead, so this also shows that a workbook was made before its sheet is handed
        // back.
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        return shownSheet();
    }

    std::unique_ptr<TForm32> dateDialog;
    std::unique_ptr<Tun_spr> book;
};

// Антонов's row of a dispensary list for HIV up to column 15.
QStringList antonovHiv()
{
    // Fifteen cells for columns 1 to 15. "города" stands for PR_LIVE '0', and column 9 joins town
    // and address with a space. Column 14 gathers the diagnoses other than the one listed, each
    // closed by "; ", here DIAG_PACIEN rows 2 and 3. Column 15 is the free text of DIAG_SOPUT. The
    // tests append columns 16 to 20 themselves, because their order differs between the lists.
    return {"1",
            "Антонов",
            "Борис",
            "Викторович",
            "М",
            yearsSince1980(),
            "города",
            "Ленинский",
            "Самара ул. Гагарина, 1",
            "B20.3",
            kHivName,
            "20.05.2015",
            "кандидоз",
            "K29.5 Хронический гастрит; B18.2 Хронический вирусный гепатит C; ",
            "Гастрит"};
}

// The two register lists take no period. Column 1 holds the benefit kind, or a single space for a
// patient without one, and column 2 the card number, not a running number.
TEST_F(DispensaryLists, RegisterListsHaveARowPerDiagnosisBenefitKindAndSignWithoutTheDeadAndTheVisitors)
{
    // The lambda keeps the message script of the first list to that list alone, so the second list
    // below is answered by a script of its own.
    const office::Worksheet& hiv = [&]() -> office::Worksheet& {
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        reports::hivRegisterList();
        return shownSheet();
    }();
    // The stage in 14, the other signs with a value in 16; Дмитриев is from
    // another town, Егорова dead, Жуков has no other sign than the stage.
    // Ковалев's B24.1 is an HIV code.
    EXPECT_EQ(rowTexts(hiv, 6, 20), (QStringList{" ",
                                                 "1",
                                                 "Антонов",
                                                 "Борис",
                                                 "Викторович",
                                                 "М",
                                                 "01.01.1980",
                                                 "112-345-678 01",
                                                 "Ленинский",
                                                 "Самара",
                                                 "ул. Гагарина, 1",
                                                 "раб",
                                                 QString("B20.3  ") + kHivName,
                                                 "4А",
                                                 "20.05.2015",
                                                 " Проявления: герпес;",
                                                 "состоит на учете",
                                                 "2 группа",
                                                 "Поликлиника № 1",
                                                 "01.02.2024"}));
    // Cells 1 to 3 of the row are columns 2 to 4. Жуков stands second by surname yet shows 6, his
    // card number.
    EXPECT_EQ(rowTexts(hiv, 7, 20).mid(1, 3), (QStringList{"6", "Жуков", "Петр"}));
    EXPECT_EQ(hiv.displayText(7, 14), "3");
    EXPECT_EQ(hiv.displayText(7, 16), "");
    EXPECT_EQ(rowTexts(hiv, 8, 20).mid(2, 2), (QStringList{"Ковалев", "Игорь"}));
    // Compared as text, "B24.1" is greater than "B24", so a range ending at plain "B24" would lose
    // this patient. The register lists put two spaces between code and name, the dispensary lists
    // only one.
    EXPECT_EQ(hiv.displayText(8, 13), "B24.1  Болезнь, вызванная ВИЧ, неуточненная");
    // Row 9 is the first below the three patients. Дмитриев and Егорова would show up here if they
    // were not left out.
    EXPECT_EQ(hiv.displayText(9, 3), "");
    // The list must close its query and end its transaction itself; nothing in the test does it.
    EXPECT_FALSE(dm->IBQuery30.active());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());

    // Forgets the first workbook before the second list runs. The checks on the first sheet are
    // all done by now.
    opened.clear();
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::hepatitisRegisterList();
    const office::Worksheet& hepatitis = shownSheet();
    // Белова: one row per benefit kind, the genotype but not the fibrosis.
    EXPECT_EQ(rowTexts(hepatitis, 6, 20).mid(0, 3), (QStringList{" ", "1", "Антонов"}));
    // Columns 13 to 16. Антонов's signs all hang on his HIV diagnosis (NOM_DP 1), so the genotype
    // and activity cells of his hepatitis row (NOM_DP 3) stay empty: signs are matched by
    // diagnosis, not merely by patient.
    EXPECT_EQ(rowTexts(hepatitis, 6, 20).mid(12, 4),
              (QStringList{QString("B18.2  ") + kHepatitisName, "", "10.02.2016", ""}));
    // Columns 3 to 20. COD_KAT 2 reads "нераб" and PRIZ_UCH '1' reads "выбыл". A missing
    // disability is a single space, while a missing birth date, insurance number, institution or
    // last visit is an empty cell. The fibrosis F1 appears nowhere.
    const QStringList belova{"Белова",
                             "Татьяна",
                             "Николаевна",
                             "Ж",
                             "",
                             "",
                             "Ленинский",
                             "Чапаевск",
                             "ул. Советская, 5",
                             "нераб",
                             QString("B18.2  ") + kHepatitisName,
                             "1b",
                             "01.09.2019",
                             "минимальная",
                             "выбыл",
                             " ",
                             "",
                             ""};
    // Leaves out columns 1 and 2. The two rows must agree in everything else, as they differ only
    // by benefit kind.
    EXPECT_EQ(rowTexts(hepatitis, 7, 20).mid(2), belova);
    EXPECT_EQ(rowTexts(hepatitis, 8, 20).mid(2), belova);
    // The order of the two rows is not part of the expectation, so the kinds are collected and
    // sorted before comparing; "рег" sorts ahead of "фед".
    QStringList kinds{hepatitis.displayText(7, 1), hepatitis.displayText(8, 1)};
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"рег", "фед"}));
    // Белова has three signs on her hepatitis but gets two rows, one for each benefit kind. A row
    // for every sign would spill into row 9.
    EXPECT_EQ(hepatitis.displayText(9, 3), "");
}

// Register state and disability are codes kept as texts: an empty or an
// unknown one is shown as a blank and stops nothing.
TEST_F(DispensaryLists, RegisterListsShowABlankForAnEmptyOrUnknownCode)
{
    // Жуков gets empty codes and Белова codes that are no numbers at all, so a list that turned
    // the text into a number without checking would stumble on her.
    seed("update KARTA set INVALID='', PRIZ_UCH='' where NOM=6;"
         "update KARTA set INVALID='н', PRIZ_UCH='?' where NOM=2;");
    // Each case names the list to run, the row in which the changed patient is expected and the
    // surname that proves it is the right row. Both patients stand second in their lists, hence
    // row 7 twice.
    struct Case {
        void (*list)();
        int row;
        const char* name;
    };
    for (const Case& c :
         {Case{reports::hivRegisterList, 7, "Жуков"}, Case{reports::hepatitisRegisterList, 7, "Белова"}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        c.list();
        // Nothing but the closing question: the odd code raises no message of its own.
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        const office::Worksheet& sheet = shownSheet();
        EXPECT_EQ(sheet.displayText(c.row, 3), QString::fromUtf8(c.name));
        // Of 18 cells these are the last two, columns 17 and 18. The patient still has a row, so
        // an unclear register state is not taken for the state of the dead, PRIZ_UCH '2'.
        EXPECT_EQ(rowTexts(sheet, c.row, 18).mid(16), (QStringList{" ", " "}));  // state, disability
    }
}

// Runs the planned list for both diseases and then the list of those who came. Argument "1"
// selects HIV and "2" hepatitis, and the diagnosis columns follow the disease chosen.
TEST_F(DispensaryLists, PlannedAndCameListsOfAPeriodShowTheDiseasesDiagnosesAndVisits)
{
    // The planned dates 15.03, 01.03 and 01.04.2024 of Антонов, Егорова and Ковалев fall into the
    // half-year. Дмитриев is also due on 01.04, but for a visit of kind 2, and is not listed.
    const office::Worksheet& planned = runShown([] { reports::Disp_plan("1"); }, {2024, 1, 1}, {2024, 6, 30});
    EXPECT_EQ(planned.displayText(2, 1), "на период с 01.01.2024 по 30.06.2024");
    // Columns 16 to 20 are the first visit, the last visit, the planned date, its kind and the
    // doctor. Visits show the day they began: 01.06.2023 is DATE_POS, not the DATE_VIP of 10.06.
    EXPECT_EQ(rowTexts(planned, 5, 20), (antonovHiv() + QStringList{"01.06.2023", "01.02.2024", "15.03.2024",
                                                                    "диспансерное наблюдение", "Петров"}));
    // The dispensary lists keep the dead.
    EXPECT_EQ(planned.displayText(6, 2), "Егорова");
    EXPECT_EQ(planned.displayText(7, 2), "Ковалев");
    EXPECT_EQ(dataRows(planned), 3);
    // The global RowNo is left at the number of patients written, so it must agree with the rows
    // counted on the sheet.
    EXPECT_EQ(RowNo, 3);
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());

    opened.clear();
    const office::Worksheet& hepatitis = runShown([] { reports::Disp_plan("2"); }, {2024, 1, 1}, {2024, 6, 30});
    // Columns 10 to 15. With hepatitis chosen, the HIV diagnosis moves among the other diagnoses
    // and comes first there, since it is row 1 of DIAG_PACIEN. The empty cell is OSLOG, which only
    // the HIV diagnosis has filled.
    EXPECT_EQ(rowTexts(hepatitis, 5, 15).mid(9),
              (QStringList{"B18.2", kHepatitisName, "10.02.2016", "",
                           QString("B20.3 ") + kHivName + "; K29.5 Хронический гастрит; ", "Гастрит"}));
    // No birth date: age 0; no visits: empty visit cells.
    EXPECT_EQ(rowTexts(hepatitis, 6, 20), (QStringList{"2",
                                                       "Белова",
                                                       "Татьяна",
                                                       "Николаевна",
                                                       "Ж",
                                                       "0",
                                                       "области",
                                                       "Ленинский",
                                                       "Чапаевск ул. Советская, 5",
                                                       "B18.2",
                                                       kHepatitisName,
                                                       "01.09.2019",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "10.05.2024",
                                                       "диспансерное наблюдение",
                                                       "Петров"}));
    // Антонов with 15.03.2024 and Белова with 10.05.2024, the two hepatitis patients, both planned
    // within the period.
    EXPECT_EQ(dataRows(hepatitis), 2);

    opened.clear();
    // Here the columns after the fifteenth run differently: first visit, planned date, its kind,
    // the visit made, doctor. Антонов is listed for the visit of 01.02.2024, although it came
    // before his planned date.
    const office::Worksheet& came = runShown([] { reports::Disp_proshli("1"); }, kYearBegin, kYearEnd);
    EXPECT_EQ(rowTexts(came, 5, 20), (antonovHiv() + QStringList{"01.06.2023", "15.03.2024", "диспансерное наблюдение",
                                                                 "01.02.2024", "Петров"}));
    // PR_LIVE '3' reads "иногородний". With neither town nor address only the joining space is
    // left in column 9. Z21 counts as HIV here.
    EXPECT_EQ(rowTexts(came, 6, 20).mid(0, 10),
              (QStringList{"2", "Дмитриев", "Олег", "Павлович", "М",
                           QString::number(QDate::currentDate().year() - 1990), "иногородний", "", " ", "Z21"}));
    // His single visit fills both the first visit and the visit made. The kind "контроль анализов"
    // shows that this list, unlike the planned one, is not held to visits of kind 1.
    EXPECT_EQ(rowTexts(came, 6, 20).mid(15),
              (QStringList{"20.04.2024", "01.04.2024", "контроль анализов", "20.04.2024", "Петров"}));
    EXPECT_EQ(dataRows(came), 2);
}

// Runs the same list for two days of one month, so that the only thing to change between the
// sheets is whether Дмитриев's visit of 20.04.2024 has already happened.
TEST_F(DispensaryLists, NotCameListTakesOnlyTheChosenDay)
{
    // Дмитриев came on 20.04 after his date of 01.04: listed on 10.04, not on 30.04.
    const office::Worksheet& early = runOnDay([] { reports::Disp_NeProshli("1"); }, {2024, 4, 10});
    EXPECT_EQ(early.displayText(2, 1), "на 10.04.2024");
    EXPECT_EQ(early.displayText(5, 2), "Антонов");
    // Антонов stays listed in spite of his visits, because the last one, 01.02.2024, lies before
    // the planned 15.03.2024 and so does not answer it.
    EXPECT_EQ(rowTexts(early, 5, 20).mid(15),
              (QStringList{"01.06.2023", "01.02.2024", "15.03.2024", "диспансерное наблюдение", "Петров"}));
    EXPECT_EQ(early.displayText(6, 2), "Дмитриев");
    EXPECT_EQ(early.displayText(7, 2), "Егорова");
    EXPECT_EQ(early.displayText(8, 2), "Ковалев");
    // The four whose planned dates have passed by 10.04.2024. Белова, due on 10.05.2024, would not
    // belong here in any case, as she has no HIV diagnosis.
    EXPECT_EQ(dataRows(early), 4);

    opened.clear();
    // By 30.04 the planned 01.04 has been followed by a visit, so Дмитриев drops out and those
    // after him move up a row.
    const office::Worksheet& late = runOnDay([] { reports::Disp_NeProshli("1"); }, {2024, 4, 30});
    EXPECT_EQ(late.displayText(5, 2), "Антонов");
    EXPECT_EQ(late.displayText(6, 2), "Егорова");
    EXPECT_EQ(late.displayText(7, 2), "Ковалев");
    EXPECT_EQ(dataRows(late), 3);
}

// Two ways to end without a workbook that differ in what they leave behind: a cancelled dialog is
// silent and keeps the transaction, an empty period gives a message and ends it.
TEST_F(DispensaryLists, ADialogLeftOrAnEmptyPeriodProducesNoWorkbook)
{
    {
        // The inner block limits the cancelling script to the first run. No message answer is
        // queued, as none is expected.
        gui_test::ScriptedModals modals;
        modals.answer(cancel());
        gui_test::ScriptedMessages messages;
        reports::Disp_proshli("2");
        EXPECT_TRUE(messages.texts().isEmpty());
        // The transaction the run started is left to the next report.
        EXPECT_TRUE(dm->IBTransaction1.inTransaction());
    }
    gui_test::ScriptedModals modals;
    // The planned dates of the seed start in March 2024, so a period in 2020 finds nobody.
    modals.answer(period({2020, 1, 1}, {2020, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::Disp_plan("1");
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
    // This run also ends the transaction that the cancelled one left open.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Reads one column from top to bottom as the grid shows it, which gives the current order of the
// rows. Columns count from 0, so 0 is the surname.
QStringList columnTexts(const ui::TDBGridEh& grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.cellText(row, column);
    return texts;
}

// The grid and the query can be looked at only while the book is open, since the query is closed
// by the time Disp_Neyav returns. The scripted answer therefore collects everything into locals,
// and most comparisons follow after the call.
TEST_F(DispensaryLists, NotCameScreenListIsSortedByColumnPosition)
{
    struct Case {
        const char* disease;
        QStringList patients;
    };
    // Антонов's date of 2024 lies after his last visit; Жуков's ten days ago
    // after his; Белова and Ковалев have no visit.
    const Case cases[] = {{"1", {"Антонов", "Жуков"}}, {"2", {"Антонов"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disease);
        QStringList titles;
        QStringList names;
        QStringList byDateDown;
        QString sortLine;
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Список больных, не явившихся на диспансеризацию");
            ui::TDBGridEh& grid = *un_spr->DBGridEh1;
            for (int i = 0; i < grid.columnCount(); ++i)
                titles << grid.column(i).title();
            // Taken before the first click, so this is the list's own order by surname.
            names = columnTexts(grid, 0);
            // The second click on the same title turns the order to descending. Column 4 counted
            // from 0 is the planned date, which the query calls position 5.
            gui_test::clickTitle(&grid, 4);
            gui_test::clickTitle(&grid, 4);
            // The order clause is the last line of the query, and a click on a title replaces that
            // line. Something added below it would break both this check and the one after
            // closing.
            sortLine = dm->IBQuery99.sql().constLast();
            byDateDown = columnTexts(grid, 0);
            return int(QDialog::Rejected);
        });
        reports::Disp_Neyav(QString::fromUtf8(c.disease));
        EXPECT_EQ(MenuMode, 66);
        EXPECT_EQ(titles, (QStringList{"Фамилия", "Имя", "Отчество", " Дата рождения", "Дата след. явки"}));
        EXPECT_EQ(names, c.patients);
        EXPECT_EQ(sortLine, " ORDER BY 5 DESC ");
        // Reversing works because dates and surnames rise together: Антонов has 15.03.2024 and
        // Жуков a date ten days before today, so the latest date first gives Жуков, Антонов. With
        // "2" the single patient says nothing about order.
        QStringList reversed(c.patients.rbegin(), c.patients.rend());
        EXPECT_EQ(byDateDown, reversed);
        // Closing puts the list's own order back; today is a parameter.
        EXPECT_EQ(dm->IBQuery99.sql().constLast(), " Order By k.fam,k.Imja,k.otch");
        EXPECT_TRUE(dm->IBQuery99.sqlText().contains(":today"));
        EXPECT_FALSE(dm->IBQuery99.active());
    }
}

}  // namespace
}  // namespace reports_test
