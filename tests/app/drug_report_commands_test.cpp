// The drug-accounting commands of the main menu: which asks for a benefit
// kind with which prompt, and which report each then runs.

#include "support/app/register_session.h"

#include "app/main_window.h"
#include "dialogs/chooser_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/office/workbook.h"
#include "platform/ui/date_edit.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <memory>

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// One federal patient in the city and one in the region, each with a
// prescription and a recommendation of 2024 of two lines of one form; the
// first is on the waiting list.
const char* const kRegister = R"sql(
insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (1, 'Федеральная льгота');
insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (1, 'продолжающий лечение');
insert into SP_PROTIV_POKAZ (N_PPOK, NAME) values (1, 'Лист ожидания');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B18.2', 'Хронический вирусный гепатит C');
insert into SP_FVVOD (N_FVV, NAME, CENA) values (1, 'Софосбувир табл. 400 мг № 28', 25000);
insert into KARTA (NOM, FAM, IMJA, OTCH, PR_LIVE, PRIZ_UCH) values (1, 'Антонов', 'Борис', 'Викторович', '0', '0');
insert into KARTA (NOM, FAM, IMJA, OTCH, PR_LIVE, PRIZ_UCH) values (2, 'Белова', 'Татьяна', 'Николаевна', '1', '0');
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (1, 1, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (2, 2, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, N_PPOK) values (1, 1, 1, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, N_KATLGOT, N_KRITPAC) values (1, 1, '0', '2024-03-01', 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (1, 1, 1, 2);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (2, 1, 1, 3);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (2, 1, '1', '2024-03-01', 1, 1, '2024-03-01', '2024-05-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (3, 2, 1, 4);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (4, 2, 1, 6);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, N_KATLGOT) values (3, 2, '0', '2024-04-01', 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (5, 3, 1, 1);
)sql";

// One menu command with what it must ask and show. An empty expected text is a check too: that
// cell must be blank.
struct CommandCase {
    const char* item;
    const char* prompt;  // the chooser's question; nullptr: no chooser
    // Cells of the shown sheet that tell the report and its variant apart.
    std::vector<std::pair<const char*, const char*>> cells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase; failures then print the menu item instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.item;
}

// The numbers follow from kRegister. The first patient's prescription has lines of 2 and 3, the
// recommendation 4 and 6, and the second patient has one prescription line of 1. So N63 shows the
// sums 5 and 1, N64 shows 10 and no second row, N20 totals 2+3+1=6 and N42 totals 4+6=10.
const CommandCase kCommands[] = {
    // Prescriptions: variant 1 leaves the second row's name empty, variant 2
    // repeats it, the sum has one row of 5; flag "0" has no criterion.
    {"N10", "Льгота (для рецепта)", {{"A1", "Выписано по Федеральной льготе"}, {"C6", ""}, {"Q6", "3"}, {"Y5", ""}}},
    {"N21", "Льгота (для рецепта)", {{"C6", "Антонов Борис Викторович"}, {"Y5", ""}}},
    {"N63", "Льгота (для рецепта)", {{"A1", "Выписано по Федеральной льготе"}, {"Q5", "5"}, {"Q6", "1"}}},
    {"N111", "Льгота (для рекомендации)", {{"C6", ""}, {"Q6", "6"}, {"Y5", "продолжающий лечение"}}},
    {"N210", "Льгота (для рекомендации)", {{"C6", "Антонов Борис Викторович"}, {"Y5", "продолжающий лечение"}}},
    {"N112", "Льгота (для рецепта)", {{"A1", "Рекомендовано по Федеральной льготе"}, {"C6", ""}, {"Q6", "6"}}},
    {"N212",
     "Льгота (для рецепта)",
     {{"A1", "Рекомендовано по Федеральной льготе"}, {"C6", "Антонов Борис Викторович"}}},
    {"N64", "Льгота (для рекомендации)", {{"A1", "Выписано по Федеральной льготе"}, {"Q5", "10"}, {"Q6", ""}}},
    {"N18", "Категория льготы (для пациентов)", {{"A1", "Город"}, {"C5", "Антонов Борис Викторович"}, {"Y5", "фед"}}},
    {"N19", "Категория льготы (для пациентов)", {{"A1", "Область"}, {"C5", "Белова Татьяна Николаевна"}}},
    {"N20", nullptr, {{"B4", "Софосбувир табл. 400 мг № 28"}, {"C4", "6"}}},
    {"N42", nullptr, {{"B4", "Софосбувир табл. 400 мг № 28"}, {"C4", "10"}}},
    {"N58", nullptr, {{"A1", "Лист ожидания"}, {"C5", "Антонов Борис Викторович"}, {"Q5", "4"}}},
};

// Runs on the small register above, so a changed quantity or name there must be carried into the
// expected cells of kCommands.
class DrugReportCommands : public apptest::ShownRegister, public testing::WithParamInterface<CommandCase> {
protected:
    DrugReportCommands() : ShownRegister(kRegister) {}
};

// Scripts the dialogs beforehand, triggers the menu item, then reads the produced workbook back
// and compares the cells that identify the report.
TEST_P(DrugReportCommands, AskTheirPromptAndRunTheirReport)
{
    const CommandCase& c = GetParam();
    QAction* item = Form1->menuItem(c.item);
    ASSERT_NE(item, nullptr);
    ScriptedModals modals;
    QString prompt;
    // The chooser comes before the period dialog, so its answer is queued first; without a prompt
    // the period is the first dialog expected.
    if (c.prompt)
        modals.answer([&prompt](QDialog& dialog) {
            // A cast to a reference throws if another dialog turns up, so a wrong order of dialogs
            // cannot pass unnoticed.
            auto& chooser = dynamic_cast<TForm2&>(dialog);
            prompt = chooser.Label2->text();
            // Key 1 is the federal benefit that kRegister inserts and gives to both patients.
            chooser.RxDBLookupCombo2->setKeyValue(1);
            chooser.BitBtn1Click();
            return chooser.result();
        });
    modals.answer([](QDialog& dialog) {
        auto& period = dynamic_cast<TForm4&>(dialog);
        // The year takes in all the documents of the register, dated 1 March and 1 April 2024.
        period.DateEdit1->setDate(QDate(2024, 1, 1));
        period.DateEdit2->setDate(QDate(2024, 12, 31));
        period.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    // While Excel is asked about, the bar still shows the run.
    bool barShown = false;
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    // Setting a service returns the one it replaces, so this call takes out the scripted handler.
    // The wrapper below notes the state of the bar and then passes the request on to it.
    const ui::MessageService answer = ui::setMessageService(nullptr);
    ui::setMessageService([&](const ui::MessageRequest& request) {
        barShown = Form1->ProgressBar1->isVisible();
        return answer(request);
    });
    // The command runs to its end inside this call, dialogs included, so its results can be
    // checked right after.
    item->trigger();
    // The wrapper refers to locals of this test, so it must be taken out before they go.
    ui::setMessageService(answer);

    EXPECT_EQ(prompt, c.prompt ? QString(c.prompt) : QString());
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(Form1->ProgressBar1->isHidden());
    // Must be an ASSERT, because the next line reads opened[0].
    ASSERT_EQ(opened.size(), 1);
    const std::unique_ptr<office::Workbook> shown = office::Workbook::fromTemplate(opened[0]);
    office::Worksheet& sheet = shown->sheetAt(0);
    for (const auto& [address, text] : c.cells) {
        // Cells are compared as displayed text, so a numeric 3 in Q6 matches the expected "3".
        const office::Area cell = office::areaOrThrow(QString::fromLatin1(address));
        EXPECT_EQ(sheet.displayText(cell.top, cell.left).toStdString(), text) << address;
    }
}

// The item becomes the last part of the test name, so each item may stand in kCommands only once
// and must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Menu, DrugReportCommands, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.item); });

// A plain TEST_F may use this parametrized fixture as long as it never calls GetParam.
TEST_F(DrugReportCommands, NothingChosenRunsNothingAndTheHiddenItemsStayHidden)
{
    // Only the chooser gets an answer, a refusal: the command has to stop there, with no period
    // asked and no file opened.
    ScriptedModals modals;
    modals.answer([](QDialog& dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
    Form1->menuItem("N10")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    for (const char* hidden : {"N17", "N23", "N48"})
        EXPECT_FALSE(Form1->menuItem(hidden)->isVisible()) << hidden;
}

}  // namespace
