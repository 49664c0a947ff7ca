/*
 * Drives four modal dialogs by script and checks the global variables they leave their answers in.
 * A script is registered first, the dialog is then shown modally, and the script fills it and
 * leaves it by a button, a key or the close box. The period and date dialogs share PeriodBegin and
 * PeriodEnd, the months dialog sets KolMes, and the chooser reads MenuMode and sets the
 * ChooserResult globals. These values outlive a dialog, so tests that expect a reset or an
 * untouched value first store something else there.
 */
#include "dialogs/chooser_dialog.h"
#include "dialogs/date_dialog.h"
#include "dialogs/months_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/modal.h"
#include "settings/shared_settings.h"
#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// How a script leaves a dialog.
enum class Leave { Ok, Cancel, Escape, CloseBox };

// Leaves by the same route a user would take, so the dialog's own handlers run; setting the result
// directly would bypass them.
void leave(QDialog& dialog, Leave how)
{
    switch (how) {
    case Leave::Ok: gui_test::click(gui_test::find<QPushButton>(&dialog, "BitBtn1")); break;
    case Leave::Cancel: gui_test::click(gui_test::find<QPushButton>(&dialog, "BitBtn2")); break;
    // The key goes to the focused control, as real typing does, and to the dialog itself when
    // nothing has the focus.
    case Leave::Escape: QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape); break;
    case Leave::CloseBox: dialog.close(); break;
    }
}

// Shows the dialog modally; `work` fills it before it is left.
void run(QDialog& dialog, const std::function<void()>& work, Leave how)
{
    // Must stay alive until showModal returns, since the script runs while the dialog is shown.
    ScriptedModals modals;
    modals.answer([&](QDialog& shown) {
        work();
        leave(shown, how);
        // Read after leaving, when the dialog has settled on accepted or rejected.
        return shown.result();
    });
    ui::showModal(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PeriodDialog, OkStoresTheDatesAndEveryOtherWayOutClearsThem)
{
    // One dialog object serves all the rounds below, which is how the test can see that the boxes
    // keep their dates between showings.
    TForm4 dialog;
    EXPECT_EQ(dialog.windowTitle(), "Задайте период");
    const QDate from(2024, 1, 1), to(2024, 3, 31);
    run(
        dialog,
        [&] {
            dialog.DateEdit1->setDate(from);
            dialog.DateEdit2->setDate(to);
        },
        Leave::Ok);
    EXPECT_EQ(PeriodBegin, from);
    EXPECT_EQ(PeriodEnd, to);

    for (Leave dismissal : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        // Stored afresh each round. Without this the second dismissal would find the nulls left by
        // the first and prove nothing.
        PeriodBegin = from;
        PeriodEnd = to;
        run(
            dialog, [] {}, dismissal);
        EXPECT_TRUE(PeriodBegin.isNull()) << int(dismissal);
        EXPECT_TRUE(PeriodEnd.isNull()) << int(dismissal);
        // The boxes keep their dates for the next use.
        EXPECT_EQ(dialog.DateEdit1->date(), from);
        EXPECT_EQ(dialog.DateEdit2->date(), to);
    }
}

TEST(PeriodDialog, AnEmptyBoxGivesANullDate)
{
    TForm4 dialog;
    run(
        dialog,
        [&] {
            // Only the first box is emptied, so the test shows that each end of the period is
            // taken on its own and that OK accepts a half-open period.
            dialog.DateEdit1->clear();
            dialog.DateEdit2->setDate(QDate(2024, 5, 31));
        },
        Leave::Ok);
    EXPECT_TRUE(PeriodBegin.isNull());
    EXPECT_EQ(PeriodEnd, QDate(2024, 5, 31));
}

TEST(PeriodDialog, EnterInATypedDateIsOk)
{
    TForm4 dialog;
    ScriptedModals modals;
    // Written out instead of using run, because Return itself has to close the dialog; there is no
    // call to leave.
    modals.answer([&](QDialog& shown) {
        dialog.DateEdit1->setDate(QDate(2024, 1, 1));
        gui_test::focus(dialog.DateEdit2->lineEdit());
        // Selecting the old content makes the typed text replace it instead of being added to it.
        dialog.DateEdit2->lineEdit()->selectAll();
        gui_test::typeText(dialog.DateEdit2->lineEdit(), "15.03.2024");
        // Return must both take over the typed text as a date and act as OK; the check on
        // PeriodEnd fails if the dialog closes with the date not yet read.
        gui_test::pressKey(dialog.DateEdit2->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(shown.isVisible());
        return shown.result();
    });
    EXPECT_EQ(ui::showModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(PeriodBegin, QDate(2024, 1, 1));
    EXPECT_EQ(PeriodEnd, QDate(2024, 3, 15));
}

TEST(DateDialog, OkGivesTheDateAndTheLastDayOfItsMonth)
{
    // The chosen day and the expected end of its month: 29 February in a leap year, 28 in a common
    // one, the last month of a year, and a day that is already the last.
    const struct {
        QDate chosen;
        QDate end;
    } cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 29)},
        {QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2023, 12, 5), QDate(2023, 12, 31)},
        {QDate(2023, 4, 30), QDate(2023, 4, 30)},
    };
    TForm32 dialog;
    for (const auto& c : cases) {
        run(
            dialog, [&] { dialog.DateEdit1->setDate(c.chosen); }, Leave::Ok);
        EXPECT_EQ(PeriodBegin, c.chosen);
        EXPECT_EQ(PeriodEnd, c.end);
    }
}

TEST(DateDialog, AnEmptyDateIsAskedForAndLeavesBothDatesNull)
{
    TForm32 dialog;
    // Old dates that must not survive: OK with an empty box has to null them, or a caller would go
    // on with January 2020.
    PeriodBegin = QDate(2020, 1, 1);
    PeriodEnd = QDate(2020, 1, 31);
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    run(
        dialog, [&] { dialog.DateEdit1->clear(); }, Leave::Ok);
    EXPECT_EQ(messages.texts(), QStringList({"Задайте дату."}));
    EXPECT_TRUE(PeriodBegin.isNull());
    EXPECT_TRUE(PeriodEnd.isNull());
}

TEST(DateDialog, CancelAndTheCloseBoxLeaveBothDatesNull)
{
    TForm32 dialog;
    for (Leave dismissal : {Leave::Cancel, Leave::CloseBox}) {
        // Leaving with OK first fills both dates, so the nulls expected after the dismissal can
        // only come from the dismissal itself.
        run(
            dialog, [&] { dialog.DateEdit1->setDate(QDate(2024, 6, 15)); }, Leave::Ok);
        // Guards the rest of the round: if OK stored nothing, the null checks below would pass for
        // the wrong reason.
        ASSERT_FALSE(PeriodBegin.isNull());
        run(
            dialog, [&] { dialog.DateEdit1->setDate(QDate(2024, 7, 15)); }, dismissal);
        EXPECT_TRUE(PeriodBegin.isNull()) << int(dismissal);
        EXPECT_TRUE(PeriodEnd.isNull()) << int(dismissal);
    }
}

TEST(MonthsDialog, OnlyDigitsCanBeTypedAndOkStoresMinusTheNumber)
{
    TForm5 dialog;
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    run(
        dialog,
        [&] {
            EXPECT_TRUE(dialog.Edit1->text().isEmpty());
            // The letter between the digits is refused with one message and the typing goes on, so
            // the box ends with 12 and KolMes with -12.
            gui_test::typeText(dialog.Edit1, "1м2");
            EXPECT_EQ(dialog.Edit1->text(), "12");
        },
        Leave::Ok);
    EXPECT_EQ(messages.texts(), QStringList({"Вводите только цифры."}));
    EXPECT_EQ(KolMes, -12);
}

TEST(MonthsDialog, ZeroAndCancelLeaveZeroSoTheListDoesNotRun)
{
    TForm5 dialog;
    run(
        dialog, [&] { gui_test::typeText(dialog.Edit1, "0"); }, Leave::Ok);
    EXPECT_EQ(KolMes, 0);
    for (Leave dismissal : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        // A leftover of an earlier use. The dismissal must reset it to 0 and must not store the 3
        // typed below.
        KolMes = -6;
        run(
            dialog, [&] { gui_test::typeText(dialog.Edit1, "3"); }, dismissal);
        EXPECT_EQ(KolMes, 0) << int(dismissal);
    }
}

TEST(MonthsDialog, NoNumberOrOneTooLargeIsRefusedAndTheDialogStays)
{
    TForm5 dialog;
    // An empty box and a number of eleven digits, which is more than a 32-bit integer can hold.
    for (const char* typed : {"", "99999999999"}) {
        KolMes = -3;
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        ScriptedModals modals;
        // The helper run does not fit here, as it expects a single way out. OK must leave the
        // dialog open and KolMes at -3, and Cancel is then needed to end the modal loop.
        modals.answer([&](QDialog& shown) {
            gui_test::typeText(dialog.Edit1, typed);
            leave(shown, Leave::Ok);
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(KolMes, -3);
            leave(shown, Leave::Cancel);
            return shown.result();
        });
        ui::showModal(dialog);
        // One message per round: the refused OK gives it and Cancel adds none. The assertion stops
        // the test before front() is called on an empty list.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Error);
    }
}

// The chooser over the data module on a fresh register.
class Chooser : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // Each book has keys in a range of its own (5 and 7, 11 and 12, 21 and 22), so a result
        // shows which book it came from.
        register_->exec("insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (5, 'Инвалид II группы');"
                        "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (7, 'Ветеран труда');"
                        "insert into SP_KONTUCH (N_KU, NAME) values (11, 'Доноры');"
                        "insert into SP_KONTUCH (N_KU, NAME) values (12, 'Беременные');"
                        "insert into SP_ZABOL (N_ZAB, NAME) values (21, 'Гепатит C');"
                        "insert into SP_ZABOL (N_ZAB, NAME) values (22, 'ВИЧ-инфекция');");
        // Created after the base SetUp, when the data module exists, and released in TearDown
        // before the module goes.
        dialog = std::make_unique<TForm2>();
    }

    void TearDown() override
    {
        dialog.reset();
        DataModuleTest::TearDown();
    }

    // Shows the chooser in `mode`, lets `work` choose, then leaves it.
    void choose(int16_t mode, const std::function<void()>& work, Leave how)
    {
        // Set before the dialog is shown, since the mode decides which boxes appear and what they
        // list.
        MenuMode = mode;
        run(*dialog, work, how);
        // However the dialog was left, the three lookup sets must be closed again; this is checked
        // after every use.
        EXPECT_FALSE(dm->IBQuery4.active());
        EXPECT_FALSE(dm->IBQuery103.active());
        EXPECT_FALSE(dm->IBQuery107.active());
    }

    std::unique_ptr<TForm2> dialog;
};

TEST_F(Chooser, BenefitCategoryByDefault)
{
    choose(
        21,
        [&] {
            EXPECT_FALSE(dialog->RxDBLookupCombo2->isHidden());
            EXPECT_TRUE(dialog->RxDBLookupCombo1->isHidden());
            EXPECT_TRUE(dialog->RxDBLookupCombo3->isHidden());
            EXPECT_TRUE(dialog->Label1->isHidden());
            dialog->RxDBLookupCombo2->setKeyValue(7);
        },
        Leave::Ok);
    EXPECT_EQ(ChooserResult, "7");
    EXPECT_EQ(ChooserText, "Ветеран труда");

    // A box with nothing chosen gives the key "0" and an empty text, which also clears the 7 and
    // its name from the round before.
    choose(
        21, [&] { dialog->RxDBLookupCombo2->setKeyValue(QVariant()); }, Leave::Ok);
    EXPECT_EQ(ChooserResult, "0");
    EXPECT_EQ(ChooserText, "");
}

TEST_F(Chooser, ContingentWithADiseaseInItsOwnMode)
{
    // A value that is no key in the books, so the "0" expected below has to be written by the
    // dialog when the disease box is left empty.
    ChooserResult2 = "99";
    choose(
        122,
        [&] {
            EXPECT_TRUE(dialog->RxDBLookupCombo2->isHidden());
            EXPECT_FALSE(dialog->RxDBLookupCombo1->isHidden());
            EXPECT_FALSE(dialog->RxDBLookupCombo3->isHidden());
            dialog->RxDBLookupCombo1->setKeyValue(12);
        },
        Leave::Ok);
    EXPECT_EQ(ChooserResult, "12");
    EXPECT_EQ(ChooserText, "Беременные");
    EXPECT_EQ(ChooserResult2, "0");

    choose(
        122,
        [&] {
            dialog->RxDBLookupCombo1->setKeyValue(11);
            dialog->RxDBLookupCombo3->setKeyValue(22);
        },
        Leave::Ok);
    EXPECT_EQ(ChooserResult, "11");
    EXPECT_EQ(ChooserResult2, "22");

    // The same marker with the opposite aim: mode 96 hides the disease box, and the 99 must still
    // be there afterwards.
    ChooserResult2 = "99";
    choose(
        96,
        [&] {
            EXPECT_TRUE(dialog->RxDBLookupCombo3->isHidden());
            dialog->RxDBLookupCombo1->setKeyValue(11);
        },
        Leave::Ok);
    EXPECT_EQ(ChooserResult, "11");
    EXPECT_EQ(ChooserResult2, "99") << "without the disease box the second result is left alone";
}

TEST_F(Chooser, DiseaseTakesThePlaceOfTheFirstBoxAndBackAgain)
{
    // In this mode the first box lists diseases, so key 21 resolves to Гепатит C. Mode 77 then
    // uses the same dialog object, and key 12 must resolve to a contingent again.
    choose(
        107, [&] { dialog->RxDBLookupCombo1->setKeyValue(21); }, Leave::Ok);
    EXPECT_EQ(ChooserResult, "21");
    EXPECT_EQ(ChooserText, "Гепатит C");

    choose(
        77, [&] { dialog->RxDBLookupCombo1->setKeyValue(12); }, Leave::Ok);
    EXPECT_EQ(ChooserResult, "12");
    EXPECT_EQ(ChooserText, "Беременные");
}

TEST_F(Chooser, ExitEscapeAndTheCloseBoxChooseNothing)
{
    for (Leave dismissal : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        // Differs from both the 7 picked in the box and the "0" expected, so keeping the old
        // result and storing the dismissed choice would each be noticed.
        ChooserResult = "5";
        choose(
            21, [&] { dialog->RxDBLookupCombo2->setKeyValue(7); }, dismissal);
        EXPECT_EQ(ChooserResult, "0") << int(dismissal);
    }
}

}  // namespace
