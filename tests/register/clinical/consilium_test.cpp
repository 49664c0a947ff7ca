/*
 * Checks how the text naming a consilium's members is built, then works the card's consilium tab
 * and its modal dialog against a seeded database. The dialog tests go through inNew or inExisting,
 * which queue a script, open Form10 from Form7, run the script while the dialog is up and leave
 * with Button2. The scripts and the dialog share one query, reached through consilia(), so a typed
 * plan is an edit of that query's current row. Expectations separate what the open transaction
 * holds, read with stored() or column(), from what committed() reports. Form7 is made in SetUp and
 * has to be gone before the base fixture is torn down.
 */
#include "support/register/clinical_fixture.h"

#include "platform/office/output_folder.h"
#include "platform/ui/db_grid.h"
#include "refbooks/universal_book.h"
#include "register/consilium_dialog.h"
#include "register/consilium_members.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

using consilium::Member;

namespace {

// Each ticked doctor becomes "qualification surname initials " with the closing blank kept, and ";
// " stands between two doctors. An empty qualification still leaves its blank, so that text starts
// with a space.
TEST(ConsiliumMembers, TextListsTheTickedDoctorsWithTheirInitials)
{
    const Member petrov{true, "Петров", "Петр", "Сидорович", "врач-инфекционист"};
    const Member andreeva{true, "Андреева", "Анна", "Львовна", "заведующий отделением"};
    // With no patronymic the second initial is empty but its dot stays, which gives "Д..".
    const Member noPatronymic{true, "Смит", "Джон", "", "консультант"};
    // A copy of Петров without the tick stands between the two ticked doctors in the first case,
    // so a skipped member that left a stray separator would be noticed.
    Member unticked = petrov;
    unticked.ticked = false;
    const struct {
        const char* name;
        std::vector<Member> members;
        const char* text;
    } cases[] = {
        {"two doctors",
         {petrov, unticked, andreeva},
         "врач-инфекционист Петров П.С. ; заведующий отделением Андреева А.Л. "},
        {"no patronymic", {noPatronymic}, "консультант Смит Д.. "},
        {"no qualification", {{true, "Петров", "Петр", "Сидорович", ""}}, " Петров П.С. "},
        {"nobody ticked", {unticked}, ""},
        {"no doctors", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(consilium::membersText(c.members), QString::fromUtf8(c.text)) << c.name;
}

// The card's consilium tab and dialog on patient 1, who has one consilium
// (N_KONS 1, 10.01.2024). Doctors: Андреева Анна Львовна and Петров Петр
// Сидорович, in that order by surname.
class ConsiliumTest : public ClinicalTest {
public:
    // Public, like typePlan, because the step lambdas in the case tables reach the fixture through
    // a plain ConsiliumTest reference, where protected members are out of reach.
    db::Query& consilia() { return dm->IBQuery44; }

    // Leaves the row in edit state without posting it, as typing in a field would. The save,
    // cancel or print that follows has to deal with the unposted text itself.
    void typePlan(const QString& plan)
    {
        consilia().edit();
        consilia().fieldByName("PLAN_LECH").setAsString(plan);
    }

protected:
    using Script = std::function<void(TForm10&)>;

    // The consilium and the two templates are inserted before the patient is opened and the tab is
    // shown, so the tab finds them on its first showing.
    void SetUp() override
    {
        ClinicalTest::SetUp();
        for (const char* sql : {
                 "insert into KONSILIUM (NOM, DATE_KONS, SOSTAV, PLAN_LECH) "
                 "values (1, '2024-01-10', 'прежний состав', 'прежний план')",
                 "insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (1, 'АРВТ', 'Назначить АРВТ.', '0')",
                 "insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (2, 'ПВТ', 'Назначить ПВТ.', '0')",
             })
            exec(QString::fromUtf8(sql));
        openPatient();
        Form7 = new TForm7;
        Form7->TabSheet6Show();
    }

    // Form7 is a global, so it is deleted while the base fixture still stands and then set to
    // null, which keeps a dangling pointer from the next test.
    void TearDown() override
    {
        delete Form7;  // with the consilium dialog it made
        Form7 = nullptr;
        ClinicalTest::TearDown();
    }

    // Works the dialog opened by `open` (the card's add or double-click)
    // with `script`, then leaves it with "Выход".
    void inDialog(const std::function<void()>& open, const Script& script)
    {
        // The answer has to be queued before open() is called, because open() does not return
        // until the modal dialog has been dealt with. Capturing `script` by reference is enough,
        // as the recorder lives no longer than this call.
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog&) {
            script(*Form10);
            // The exit click comes after the script, so whatever the script left unsaved meets the
            // dialog's own rules for leaving.
            gui_test::click(Form10->Button2);
            return int(QDialog::Accepted);
        });
        open();
        // Exactly one modal is expected. The book that the template test opens from inside its
        // script is answered by a nested ScriptedModals and does not appear in this list.
        EXPECT_EQ(modals.shown, QStringList{"Form10"});
    }
    void inNew(const Script& script)
    {
        inDialog([] { gui_test::click(Form7->BitBtn13); }, script);
    }
    void inExisting(const Script& script)
    {
        // The signal is emitted by hand with the grid's current index, so the row opened is the
        // one the tab has made current.
        inDialog([] { emit Form7->DBGridEh5->doubleClicked(Form7->DBGridEh5->currentIndex()); }, script);
    }

    // Sets the tick through the model's check-state role for the rows with this surname. A surname
    // that is not in the list ticks nothing and raises no failure here; it shows up later in the
    // members text.
    void tick(const QString& surname)
    {
        consilium::MembersModel& model = Form10->Members;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row, consilium::MembersModel::Surname)).toString() == surname)
                model.setData(model.index(row, consilium::MembersModel::Tick), Qt::Checked, Qt::CheckStateRole);
    }

    // The consilia as the transaction holds them: "date plan" in date order.
    QStringList stored() { return column("select DATE_KONS || ' ' || PLAN_LECH from KONSILIUM order by DATE_KONS"); }
};

// Each case runs its steps in the dialog, compares the transaction's consilia, then commits
// through the card and compares the count. A new consilium disappears on cancel unless it was
// saved first; after a save, cancel takes back just the later typing.
TEST_F(ConsiliumTest, CancelDropsANewConsiliumUntilItIsSaved)
{
    // A new consilium carries the current date, and stored() puts the date before the plan, so the
    // expected rows are built from today.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const struct {
        const char* name;
        bool isNew;
        std::function<void(ConsiliumTest&)> steps;
        QStringList stored;
    } cases[] = {
        {"new, then cancel",
         true,
         [](ConsiliumTest& t) {
             t.typePlan("черновик");
             gui_test::click(Form10->Button3);
             gui_test::click(Form10->Button3);  // a second cancel removes nothing more
         },
         {"2024-01-10 прежний план"}},
        {"saved, then cancel",
         true,
         [](ConsiliumTest& t) {
             t.typePlan("сохранён");
             gui_test::click(Form10->Button5);
             // Typed after the save and then cancelled: the row survives with "сохранён", because
             // the save has made the consilium a kept one.
             t.typePlan("не сохранён");
             gui_test::click(Form10->Button3);
             EXPECT_EQ(t.consilia().fieldByName("PLAN_LECH").asString(), "сохранён");
         },
         {"2024-01-10 прежний план", today + " сохранён"}},
        {"existing edited, then cancel",
         false,
         [](ConsiliumTest& t) {
             t.typePlan("правка");
             gui_test::click(Form10->Button3);
             EXPECT_EQ(t.consilia().fieldByName("PLAN_LECH").asString(), "прежний план");
         },
         {"2024-01-10 прежний план"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = [&](TForm10&) { c.steps(*this); };
        if (c.isNew)
            inNew(script);
        else
            inExisting(script);
        EXPECT_EQ(stored(), c.stored);
        // The card's save commits. Counting again afterwards shows that a cancelled consilium was
        // not left waiting in a cache to be written now.
        Form7->Button5Click();
        EXPECT_EQ(committed("select count(*) from KONSILIUM"), QString::number(c.stored.size()));
        // Removes what the case added, and showing the tab again reloads it, so the next case also
        // starts with the consilium of 10.01.2024 alone.
        exec(QStringLiteral("delete from KONSILIUM where DATE_KONS <> '2024-01-10'"));
        Form7->TabSheet6Show();
    }
}

// Posting puts the edit into the query's row but is not a save. Leaving with Button2 has to drop
// it both from the table and from the row the card goes on showing.
TEST_F(ConsiliumTest, LeavingKeepsWhatWasSavedOrPickedOnly)
{
    inExisting([this](TForm10&) {
        typePlan("набрано и брошено");
        consilia().post();
    });
    EXPECT_EQ(stored(), QStringList{"2024-01-10 прежний план"});
    EXPECT_EQ(consilia().fieldByName("PLAN_LECH").asString(), "прежний план");
}

// Ticks and qualifications live in the dialog: the doctors' book never
// holds them, so no save can write them into SP_VR.
TEST_F(ConsiliumTest, TickedDoctorsBecomeTheMembersAndStayOutOfTheDoctorsBook)
{
    inExisting([this](TForm10& dialog) {
        gui_test::click(dialog.BitBtn1);
        EXPECT_TRUE(dialog.Panel1->isVisible());
        // The ticks are set in the reverse of the list's order; the stored text follows the list,
        // with Андреева first.
        tick("Петров");
        tick("Андреева");
        consilium::MembersModel& model = dialog.Members;
        // Row 0 is Андреева, so "д.м.н." belongs to her and Петров stays without a qualification.
        model.setData(model.index(0, consilium::MembersModel::Qualification), "д.м.н.", Qt::EditRole);
        gui_test::click(dialog.BitBtn19);
        EXPECT_FALSE(dialog.Panel1->isVisible());
    });
    // The two blanks after the semicolon are the separator's own and the one that follows Петров's
    // empty qualification. BitBtn19 alone wrote this text; no save button was pressed.
    EXPECT_EQ(column("select SOSTAV from KONSILIUM"), QStringList{"д.м.н. Андреева А.Л. ;  Петров П.С. "});
    EXPECT_FALSE(dm->IBQuery50.updatesPending());
    Form7->Button5Click();
    EXPECT_EQ(committed("select count(*) from SP_VR where ZVANIA is not null or VIB = '1'"), "0");

    // The next consilium of the same showing starts with the same ticks;
    // showing the tab again drops them.
    inNew([](TForm10& dialog) { gui_test::click(dialog.BitBtn19); });
    // Two rows share the text: the existing consilium and the new one, whose members were taken
    // over without ticking anyone again.
    EXPECT_EQ(column("select count(*) from KONSILIUM where SOSTAV = 'д.м.н. Андреева А.Л. ;  Петров П.С. '"),
              QStringList{"2"});
    Form7->TabSheet6Show();
    inNew([](TForm10& dialog) { gui_test::click(dialog.BitBtn19); });
    // With the ticks dropped, BitBtn19 stores an empty members text for the third consilium. The
    // coalesce lets NULL and an empty string count alike.
    EXPECT_EQ(column("select count(*) from KONSILIUM where coalesce(SOSTAV, '') = ''"), QStringList{"1"});
}

// The cases depend on their order: the second ticks nothing and expects the plan that the first
// one stored.
TEST_F(ConsiliumTest, TemplateReplacesThePlanAndSaves)
{
    const struct {
        const char* name;
        QStringList ticked;
        const char* plan;
    } cases[] = {
        {"first ticked template", {"ПВТ", "АРВТ"}, "Назначить АРВТ."},
        {"no template", {}, "Назначить АРВТ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inExisting([&](TForm10& dialog) {
            gui_test::ScriptedModals book;
            // Both templates are ticked in the first case, yet the plan becomes the text of АРВТ
            // alone, although ПВТ is named first here.
            book.answer(tickInBook(c.ticked));
            gui_test::click(dialog.BitBtn17);
            EXPECT_EQ(MenuMode, 12);
            EXPECT_TRUE(un_spr->Button2->isEnabled());
        });
        // Read as committed although neither the dialog's nor the card's save was clicked, so
        // picking from the book stores the plan by itself.
        EXPECT_EQ(committed("select PLAN_LECH from KONSILIUM"), QString::fromUtf8(c.plan));
    }
}

// Printing saves, so the new consilium is the user's from then on.
// The documents a test prints, written into a folder of its own and
// recorded instead of being opened.
struct PrintedDocuments {
    PrintedDocuments()
    {
        office::setOutputFolder(folder.path());
        // The opener keeps a pointer to this object, so the object has to outlive the printing and
        // must not be copied.
        office::setOpener([this](const QString& path) { shown << path; });
    }
    // Both settings are global. They are reset before the members are destroyed, so no later print
    // can reach the dead `shown` list or the removed folder.
    ~PrintedDocuments()
    {
        office::setOpener(nullptr);
        office::setOutputFolder(QString());
    }
    QTemporaryDir folder;
    QStringList shown;
};

TEST_F(ConsiliumTest, PrintingSavesANewConsiliumThatCancelThenKeeps)
{
    PrintedDocuments printed;
    inNew([this](TForm10& dialog) {
        typePlan("к печати");
        // The menu entry is taken by position, the third one, and triggered without showing the
        // menu. An entry inserted before it would make this test print something else.
        dialog.PopupMenu1->actions().at(2)->trigger();
        gui_test::click(dialog.Button3);
    });
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(stored(), (QStringList{"2024-01-10 прежний план", today + " к печати"}));
    // The count is committed without Form7's save, so printing itself stored the consilium; the
    // cancel after it found nothing to remove.
    EXPECT_EQ(committed("select count(*) from KONSILIUM"), "2");
    // An ASSERT, because front() on an empty list in the next check would be undefined.
    ASSERT_EQ(printed.shown.size(), 1);
    EXPECT_TRUE(QFileInfo(printed.shown.front()).fileName().startsWith("Консилиум_КЭК "));
}

TEST_F(ConsiliumTest, DeletingAsksFirst)
{
    gui_test::ScriptedMessages messages;
    // One answer is used per question, in this order: the first click must leave the consilium in
    // place and the second must delete it.
    messages.answer(ui::MsgResult::No).answer(ui::MsgResult::Yes);
    gui_test::click(Form7->BitBtn14);
    EXPECT_EQ(consilia().recordCount(), 1);
    gui_test::click(Form7->BitBtn14);
    EXPECT_EQ(messages.texts(), (QStringList{"Вы уверены?", "Вы уверены?"}));
    EXPECT_EQ(column("select count(*) from KONSILIUM"), QStringList{"0"});
    gui_test::click(Form7->BitBtn14);  // empty: nothing asked
}

}  // namespace
