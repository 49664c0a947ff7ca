// The lists of the dead and the movement of the dispensary group, read back
// from their workbooks; the movement's counts per contingent.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo_box.h"
#include "reports/deaths_lists.h"
#include "reports/group_movement.h"
#include "settings/shared_settings.h"

#include <QLabel>

namespace reports_test {
namespace {

// Contingents 1 HIV and 2 hepatitis.
// 1 Антонов: HIV, registered in contingent 1 twice in 2024 for two reasons.
// 2 Белова: hepatitis C, registered in contingent 2 in 2024.
// 3 Ковалев: registered in contingent 2 long ago, deregistered in 2024
//   ("выбыл"): counted for contingent 2 only.
// 4 Дмитриев: only HIV, registered in contingent 2 in 2024.
// 5 Егорова: HIV and gastritis, registered in contingent 1 in 2015, died
//   in 2024 in the penitentiary system and was deregistered for it.
// 7 Зайцев: died in 2023, registered as died; place of death code 3.
// 8 Иванов: died in 2024 (place code 3), the register state not updated.
const char* const kMovement = R"sql(
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Сергей', 'Николаевич');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (2, 'Сидорова', 'Анна', 'Петровна');
insert into SP_KONTUCH (N_KU, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_KONTUCH (N_KU, NAME) values (2, 'Гепатиты');
insert into SP_GR_EPID (N_GREPID, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'половой');
insert into SP_PRICH_POST_UCH (N_PPU, NAME) values (1, 'впервые выявленный');
insert into SP_PRICH_POST_UCH (N_PPU, NAME) values (2, 'прибыл из другого региона');
insert into SP_PRICH_SNYAT_UCH (N_PSU, NAME) values (1, 'выбыл за пределы области');
insert into SP_PRICH_SNYAT_UCH (N_PSU, NAME) values (2, 'смерть');
insert into SP_PRICH_SMERTI (N_PRSM, NAME, COD) values (1, 'туберкулез', '01');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'K29.5', 'Хронический гастрит');

insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, UID, COD_VR, VR_EPID)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-01-01', '0', 1, 'Самара', 'ул. Гагарина, 1', '63-101', 1, 2);
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, UID, VR_EPID) values (2, 'Белова', 'Татьяна', '1', '63-102', 2);
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, DAT_SNYAT_UCH, PRICH_SNYAT_UCH)
  values (3, 'Ковалев', 'Игорь', '0', '2024-07-01', 1);
insert into KARTA (NOM, FAM, IMJA, PR_LIVE) values (4, 'Дмитриев', 'Олег', '0');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, DIAG_SOPUT, UID, DAT_POST_UCH,
    PRIZ_UCH, DAT_SNYAT_UCH, PRICH_SNYAT_UCH, DATA_SMERTI, PRICH_SMERTI, MESTO_SMER, DIAG_PATAN, COD_VR, VR_EPID)
  values (5, 'Егорова', 'Мария', 'Ивановна', 'Ж', '1970-01-01', '1', 1, 'Чапаевск', 'ул. Мира, 3', 'Анемия', '63-050',
    '2015-06-01', '2', '2024-03-10', 2, '2024-03-10', 1, '1', 'Генерализованный туберкулез', 1, 2);
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, PRIZ_UCH, DATA_SMERTI, PRICH_SMERTI, MESTO_SMER)
  values (7, 'Зайцев', 'Павел', '0', '2', '2023-11-05', 1, '3');
insert into KARTA (NOM, FAM, IMJA, PR_LIVE, PRIZ_UCH, DATA_SMERTI, PRICH_SMERTI, MESTO_SMER)
  values (8, 'Иванов', 'Иван', '0', '0', '2024-08-01', 1, '3');

insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (1, 1, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (2, 2, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 4, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (4, 5, 4, '2014-01-01');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (5, 5, 1, '2015-05-20');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 7, 2);

insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH, MESTO_REG, N_GREPID, N_EPID)
  values (1, 1, 1, '2024-02-01', 1, 'Самара', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH) values (2, 1, 1, '2024-05-01', 2);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH) values (3, 2, 2, '2024-03-01', 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH) values (4, 3, 2, '2010-01-01', 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH) values (5, 4, 2, '2024-06-01', 2);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, PRICH_POST_UCH) values (6, 5, 1, '2015-06-01', 1);

insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (1, 5, '2023-01-10', '2023-01-11');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (2, 5, '2024-01-15', '2024-01-20');
)sql";

// The tests share the kMovement records and differ in the report they run. The deaths reports are
// started directly in the tests, while the movement needs two dialogs answered and goes through
// runMovement(), which also keeps the text of the second dialog in prompt.
class DeathsAndMovement : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kMovement);
    }

    // The movement report for 2024 and the contingent, its workbook read back.
    office::Workbook& runMovement(int contingent)
    {
        // The answers are queued in the order in which the dialogs appear, the period first and
        // the contingent second. Swapping them would hand the contingent form to the period's
        // answer.
        gui_test::ScriptedModals modals;
        modals.answer(period(kYearBegin, kYearEnd));
        // The lambda plays the user: it notes the label, picks the contingent by its key and calls
        // the button's handler, whose outcome is then returned as the result of the dialog. The
        // cast to a reference throws if some other dialog turns up here.
        modals.answer([this, contingent](QDialog& dialog) {
            auto& form = dynamic_cast<TForm2&>(dialog);
            prompt = form.Label2->text();
            form.RxDBLookupCombo1->setKeyValue(contingent);
            form.BitBtn1Click();
            return form.result();
        });
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        reports::groupMovement();
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        // The call is made for its effect on shown, which is dereferenced next; the sheet it
        // returns is not needed, as the callers pick theirs by name.
        shownSheet();
        return *shown;
    }

    // Filled while the contingent dialog is open, so that a test can check the label after the
    // form is gone.
    QString prompt;
};

const char* const kHivName = "Болезнь, вызванная ВИЧ";

// The date of death alone decides who is listed: Егорова and Иванов died in 2024, whereas Зайцев
// died on 05.11.2023 and is missing.
TEST_F(DeathsAndMovement, DeathsInAPeriodShowTheCauseAndPlaceOfDeath)
{
    const office::Worksheet& sheet = runShown([] { reports::deathsInPeriod(); }, kYearBegin, kYearEnd);
    EXPECT_EQ(sheet.displayText(2, 1), "за период с 01.01.2024 по 31.12.2024");
    // Егорова was born on 1 January, so the difference of the years is her age on every day of the
    // year. Her HIV fills columns 10 to 12 although the gastritis was recorded first; that goes to
    // column 14 with the other diagnoses. Columns 22 and 23 are the admission dates of her first
    // and last hospital stay, not the discharge dates. The doctor is Петров, from COD_VR.
    EXPECT_EQ(rowTexts(sheet, 5, 25), (QStringList{"1",
                                                   "Егорова",
                                                   "Мария",
                                                   "Ивановна",
                                                   "Ж",
                                                   QString::number(QDate::currentDate().year() - 1970),
                                                   "области",
                                                   "Ленинский",
                                                   "Чапаевск ул. Мира, 3",
                                                   "B20.3",
                                                   kHivName,
                                                   "20.05.2015",
                                                   "",
                                                   "K29.5 Хронический гастрит; ",
                                                   "Анемия",
                                                   "63-050",
                                                   "01.06.2015",
                                                   "",
                                                   "10.03.2024",
                                                   "туберкулез",
                                                   "УИН",
                                                   "10.01.2023",
                                                   "15.01.2024",
                                                   "Петров",
                                                   "Генерализованный туберкулез"}));
    // Иванов died in the period though his register state says otherwise;
    // place code 3 prints nothing.
    EXPECT_EQ(sheet.displayText(6, 2), "Иванов");
    // Cause and place are looked up independently: cause code 1 is printed even though the place
    // stays blank.
    EXPECT_EQ(sheet.displayText(6, 20), "туберкулез");
    EXPECT_EQ(sheet.displayText(6, 21), "");
    EXPECT_EQ(dataRows(sheet), 2);
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Here the register state decides instead of the date. Зайцев, who died in 2023, is listed, and
// Иванов is not, because his PRIZ_UCH is still '0'. Only a message is scripted, as no period is
// asked for.
TEST_F(DeathsAndMovement, AllDeathsAreThoseRegisteredAsDeadWithoutCauseOrPlace)
{
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::allDeaths();
    const office::Worksheet& sheet = shownSheet();
    // The line that carries the period in the other deaths report holds a single space here.
    EXPECT_EQ(sheet.displayText(2, 1), " ");
    EXPECT_EQ(sheet.displayText(5, 2), "Егорова");
    EXPECT_EQ(sheet.displayText(5, 19), "10.03.2024");
    // Егорова has both a cause and a place in her record, so the blanks in columns 20 and 21 come
    // from the report and not from missing data.
    EXPECT_EQ(sheet.displayText(5, 20), "");
    EXPECT_EQ(sheet.displayText(5, 21), "");
    EXPECT_EQ(sheet.displayText(5, 25), "Генерализованный туберкулез");
    // Зайцев's only diagnosis is no HIV: it stands among the others.
    EXPECT_EQ(rowTexts(sheet, 6, 14).mid(1), (QStringList{"Зайцев", "Павел", "", "", "0", "города", "", " ", "", "", "",
                                                          "", "B18.2 Хронический вирусный гепатит C; "}));
    EXPECT_EQ(dataRows(sheet), 2);
}

// Лист2 lists people, Лист1 holds the counts. Иванов also died in 2024 but has no EPID_UCHET
// record, so he belongs to no contingent and adds no row.
TEST_F(DeathsAndMovement, MovementListsTheRegisteredDeregisteredAndDeadOfTheContingent)
{
    office::Workbook& book = runMovement(1);
    EXPECT_EQ(prompt, "Контингент учета");
    EXPECT_EQ(MenuMode, 77);
    const office::Worksheet& list = *book.sheet("Лист2");
    EXPECT_EQ(list.displayText(2, 1), "за период с 01.01.2024 по 31.12.2024");
    EXPECT_EQ(list.displayText(3, 1), "ВИЧ-инфекция");
    // Антонов once per registration of the contingent; Егорова, registered
    // before the period, for her death and deregistration in it.
    EXPECT_EQ(dataRows(list), 3);
    // The order of the two rows of Антонов is not relied on: columns 17 to 33 of each are joined
    // into one text and the texts are sorted before the comparison. The date leads each text, so
    // February comes before May.
    QStringList antonov{rowTexts(list, 5, 33).mid(16).join('|'), rowTexts(list, 6, 33).mid(16).join('|')};
    antonov.sort();
    EXPECT_EQ(antonov,
              (QStringList{"01.02.2024|Самара|||половой|ВИЧ-инфекция|01.02.2024|впервые выявленный||||||||Сидорова|",
                           "01.05.2024||||||01.05.2024|прибыл из другого региона||||||||Сидорова|"}));
    // Either registration may stand in row 5, but the diagnosis and the number belong to the
    // patient and are the same in both rows.
    EXPECT_EQ(list.displayText(5, 10), "B20.3");
    EXPECT_EQ(list.displayText(5, 16), "63-101");
    // mid counts from 0 while columns count from 1, so mid(1, 4) gives columns 2 to 5, mid(9, 7)
    // columns 10 to 16 and mid(16) columns 17 to 33.
    EXPECT_EQ(rowTexts(list, 7, 33).mid(1, 4), (QStringList{"Егорова", "Мария", "Ивановна", "Ж"}));
    EXPECT_EQ(rowTexts(list, 7, 33).mid(9, 7),
              (QStringList{"B20.3", kHivName, "20.05.2015", "", "K29.5 Хронический гастрит; ", "Анемия", "63-050"}));
    // Her registration of 2015 is still printed in full although only the deregistration and the
    // death fall in the period. The doctor is Сидорова, from VR_EPID, where the deaths list prints
    // Петров from COD_VR.
    EXPECT_EQ(rowTexts(list, 7, 33).mid(16),
              (QStringList{"01.06.2015", "", "", "", "", "", "01.06.2015", "впервые выявленный", "10.03.2024", "смерть",
                           "10.03.2024", "туберкулез", "УИН", "10.01.2023", "15.01.2024", "Сидорова",
                           "Генерализованный туберкулез"}));
    // The workbook is left showing the counts, not the list of people.
    EXPECT_EQ(book.activeSheet().name(), "Лист1");
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Column 2 counts registrations and column 3 deregistrations. Both contingents expect 1 for each
// reason of registration; counting them together would give 2, from Антонов and Белова for the
// first reason and from Антонов and Дмитриев for the second. Reasons without a case keep their
// row, with blanks instead of zeros.
TEST_F(DeathsAndMovement, MovementCountsEveryReasonWithinTheChosenContingent)
{
    // One contingent with its expected rows: the two reasons for registration come first, then the
    // two for deregistration, as in the seeded reference tables.
    struct Case {
        int contingent;
        std::vector<QStringList> counts;  // columns 1 to 3 of rows 5 to 8
    };
    // Ковалев's deregistration counts for the hepatitis contingent only.
    const Case cases[] = {
        {1,
         {{"впервые выявленный", "1", ""},
          {"прибыл из другого региона", "1", ""},
          {"выбыл за пределы области", "", ""},
          {"смерть", "", "1"}}},
        {2,
         {{"впервые выявленный", "1", ""},
          {"прибыл из другого региона", "1", ""},
          {"выбыл за пределы области", "", "1"},
          {"смерть", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contingent);
        // The loop runs the report twice in one test, so the record of opened workbooks is emptied
        // to let each pass start like the first.
        opened.clear();
        office::Workbook& book = runMovement(c.contingent);
        const office::Worksheet& counts = *book.sheet("Лист1");
        EXPECT_EQ(counts.displayText(2, 1), "за период с 01.01.2024 по 31.12.2024");
        // Index 0 is row 5 and index 3 is row 8.
        for (int i = 0; i < int(c.counts.size()); ++i)
            EXPECT_EQ(rowTexts(counts, 5 + i, 3), c.counts[size_t(i)]) << "row " << 5 + i;
        // Row 9 has to be empty, which shows that nothing follows the four seeded reasons.
        EXPECT_EQ(rowTexts(counts, 9, 3).join(QString()), "");
    }
}

// Membership follows the registration and not the diagnosis: Дмитриев is listed under hepatitis
// with HIV alone. The rows are ordered by surname, since the record numbers would run 2, 4, 3.
TEST_F(DeathsAndMovement, MovementForHepatitisShowsAnHivPatientAmongTheOtherDiagnoses)
{
    const office::Worksheet& list = *runMovement(2).sheet("Лист2");
    EXPECT_EQ(list.displayText(3, 1), "Гепатиты");
    // Белова, Дмитриев, Ковалев.
    EXPECT_EQ(dataRows(list), 3);
    // Without a birth date the age is printed as 0, and without settlement and street the address
    // is the single space between them. The hepatitis takes columns 10 and 11, which hold the HIV
    // diagnosis when contingent 1 is chosen.
    EXPECT_EQ(rowTexts(list, 5, 14).mid(1), (QStringList{"Белова", "Татьяна", "", "", "0", "области", "", " ", "B18.2",
                                                         "Хронический вирусный гепатит C", "", "", ""}));
    // Columns 10 to 13 stay empty because he has no hepatitis, and his HIV moves to column 14.
    EXPECT_EQ(rowTexts(list, 6, 14).mid(9), (QStringList{"", "", "", "", QString("B20.3 ") + kHivName + "; "}));
    EXPECT_EQ(list.displayText(7, 2), "Ковалев");
    // Ковалев was registered in 2010, so this deregistration is what brings him into the period.
    EXPECT_EQ(list.displayText(7, 25), "01.07.2024");
    EXPECT_EQ(list.displayText(7, 26), "выбыл за пределы области");
}

// The period is confirmed and the contingent dialog is then cancelled, so the report stops between
// its two questions.
TEST_F(DeathsAndMovement, MovementWithoutAContingentProducesNothing)
{
    gui_test::ScriptedModals modals;
    modals.answer(period(kYearBegin, kYearEnd));
    modals.answer([](QDialog& dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // No answer is queued, because even the closing question must not appear when no workbook was
    // opened.
    gui_test::ScriptedMessages messages;
    reports::groupMovement();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // This expectation is the opposite of the one after a finished report: on the cancelled path
    // the transaction is still active when the report returns.
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
