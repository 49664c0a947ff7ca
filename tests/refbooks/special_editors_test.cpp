// The editors of the books that the universal book does not edit: the
// two-level book, the drug book with its release-form dialog, the group
// editor and the requisites dialog, each on its main path, and the saves
// that keep their changes after an error.

#include "support/refbooks/refbook_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal.h"
#include "refbooks/book_commands.h"
#include "refbooks/drug_book.h"
#include "refbooks/group_editor.h"
#include "refbooks/release_forms.h"
#include "refbooks/requisites_dialog.h"
#include "refbooks/two_level_book.h"
#include "refbooks/universal_book.h"
#include "settings/shared_settings.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

// Ends a scripted showing with Rejected, whatever dialog it is given. That code alone does not
// mean the edits are dropped: the two-level book and the group editor below still store what was
// typed last, while the requisites dialog forgets it.
int closeWith(QDialog&)
{
    return int(QDialog::Rejected);
}

class SpecialEditorsTest : public RefbookTest {};

TEST_F(SpecialEditorsTest, TwoLevelBookStoresASectionBeforeItsSubsections)
{
    // The upper level is edited through this query (table SP_PRIZ_DIAG), the lower one through
    // IBQuery39 (SP_PRIZ_RESULT). The book gets them only as DataSource38 and DataSource39.
    db::Query& signs = dm->IBQuery38;
    db::Query& results = dm->IBQuery39;
    ScriptedModals modals;
    // The script runs while the book is shown, so it sees the captions of this showing; the checks
    // after the call see what closing leaves behind.
    modals.answer([&](QDialog&) {
        EXPECT_EQ(Form8->GroupBox1->title(), "Признак");
        EXPECT_EQ(Form8->GroupBox2->title(), "Возможные результаты");
        EXPECT_EQ(Form8->Label1->text(), "Признаки диагнозов");
        EXPECT_TRUE(Form8->Button4->isHidden());
        gui_test::click(Form8->SpeedButton1);
        signs.fieldByName("NAME").setAsString("Стадия");
        // No save button is pressed: moving the focus to the lower grid is what stores the
        // section. It has to be in the table first because a subsection refers to it by N_PRDIAG.
        gui_test::focus(Form8->DBGridEh2);
        EXPECT_EQ(column("select NAME from SP_PRIZ_DIAG"), QStringList({"Стадия"}));
        gui_test::click(Form8->SpeedButton4);
        results.fieldByName("NAME").setAsString("Первая");
        // The subsection has only been typed here, so the join below finds it only if closing
        // stores it.
        return closeWith(*Form8);
    });
    refbooks::showTwoLevelBook({22, QStringLiteral("Признаки диагнозов"), dm->DataSource38, dm->DataSource39,
                                QStringLiteral("Признак"), QStringLiteral("Возможные результаты")});

    EXPECT_EQ(column("select r.NAME from SP_PRIZ_RESULT r join SP_PRIZ_DIAG d on d.N_PRDIAG = r.N_PRDIAG "
                     "where d.NAME = 'Стадия'"),
              QStringList({"Первая"}));
    // Form8 outlives the showing, so the captions passed for one book must give way to the default
    // ones before the next book is shown.
    EXPECT_EQ(Form8->GroupBox1->title(), "Раздел");
    EXPECT_EQ(Form8->GroupBox2->title(), "Подраздел");
    EXPECT_FALSE(signs.active());
    EXPECT_FALSE(results.active());
}

TEST_F(SpecialEditorsTest, InvestigationTemplatesAreThoseOfTheCurrentSection)
{
    // The template hangs on the section (N_ISSL 1), not on subsection 10, although the window
    // title names both.
    exec("insert into SP_ISSLED (N_ISSL, NAME) values (1, 'УЗИ')");
    exec("insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (10, 1, 'Печень')");
    exec("insert into SHABL_OBSLED (N_SO, N_ISSL, NAME, OPISAN, RESUME, VIB) values (1, 1, 'Норма', 'Без "
         "особенностей', 'Здоров', '0')");
    ScriptedModals modals;
    // Answers are used up in the order the dialogs are shown: the two-level book first, then the
    // template window that its Button4 opens.
    modals
        .answer([](QDialog&) {
            EXPECT_TRUE(Form8->Button4->isVisible());
            gui_test::click(Form8->Button4);
            return closeWith(*Form8);
        })
        .answer([this](QDialog&) {
            EXPECT_EQ(un_spr->windowTitle(), "Шаблоны исследований  УЗИ\\Печень");
            EXPECT_EQ(MenuMode, 47);
            EXPECT_EQ(SprQuery2, &dm->IBQuery60);
            EXPECT_EQ(dm->IBQuery60.recordCount(), 1);
            // An index of -1 means the grid has no such column: the tick column is left out when
            // templates are edited rather than picked.
            EXPECT_EQ(un_spr->DBGridEh1->columnIndex("VIB"), -1);
            EXPECT_EQ(un_spr->GroupBox1->title(), "Описание");
            EXPECT_TRUE(un_spr->GroupBox2->isVisible());
            EXPECT_EQ(un_spr->GroupBox2->title(), "Заключение");
            EXPECT_TRUE(un_spr->isMaximized());
            return int(QDialog::Rejected);
        });
    refbooks::showTwoLevelBook({41, QStringLiteral("Исследования"), dm->DataSource61, dm->DataSource62});

    // un_spr is shared by every book it shows, so the template panel and the maximized state must
    // not carry over to the next one.
    EXPECT_TRUE(un_spr->Panel1->isHidden());
    EXPECT_FALSE(un_spr->isMaximized());
    // The query is reopened to look at its field. VIB has to be visible again because picking in
    // mode 18 uses the same query and shows the ticks.
    dm->IBQuery60.open();
    EXPECT_TRUE(dm->IBQuery60.fieldByName("VIB").visible);
}

TEST_F(SpecialEditorsTest, NewDrugAndItsReleaseForm)
{
    exec("insert into SP_LEC_1UP (N_L1UP, NAME) values (3, 'табл')");
    db::Query& drugs = dm->IBQuery10;
    db::Query& forms = dm->IBQuery26;
    // The key is given to the row when it is added, so it is read from there and kept for the
    // query after the book has closed.
    QVariant drugKey;
    gui_test::RecordedErrors errors;
    ScriptedModals modals;
    modals
        .answer([&](QDialog&) {
            // The drug grid is read-only except while a drug is being added: SpeedButton1 unlocks
            // it, SpeedButton4 locks it again and must stay on the same drug.
            EXPECT_TRUE(Lec->DBGridEh3->isReadOnly());
            gui_test::click(Lec->SpeedButton1);
            EXPECT_FALSE(Lec->DBGridEh3->isReadOnly());
            drugs.fieldByName("NAME").setAsString("Аспирин");
            drugKey = drugs.fieldByName("N_LEC2").value();
            gui_test::click(Lec->SpeedButton4);
            EXPECT_TRUE(Lec->DBGridEh3->isReadOnly());
            EXPECT_EQ(drugs.fieldByName("N_LEC2").value(), drugKey);
            gui_test::click(Lec->SpeedButton5);
            EXPECT_TRUE(Lec->Panel3->isVisible());
            EXPECT_EQ(Lec->DBGridEh1->column(Lec->DBGridEh1->columnIndex("UID")).title(), "Код препарата");
            QCoreApplication::processEvents();  // the panel is laid out
            // Opens the release-form dialog, which takes the second answer.
            gui_test::click(Lec->SpeedButton7);
            return closeWith(*Lec);
        })
        .answer([&](QDialog&) {
            // The name is not typed in this dialog: a new form starts with the name of its drug.
            // With 20 and 3 entered, the stored row reads "Аспирин 20 3".
            EXPECT_EQ(FV->DBEdit1->text(), "Аспирин");
            forms.fieldByName("SOD").setAsInteger(20);
            forms.fieldByName("N_L1UP").setAsInteger(3);
            return int(QDialog::Accepted);
        });
    refbooks::showDrugBook();
    // The release-form dialog is deleted with a delay; the pending deletions are carried out
    // before the results are checked.
    gui_test::flushDeletes();
    EXPECT_EQ(errors.messages, QStringList());

    EXPECT_EQ(column("select NAME from SP_LEC2"), QStringList({"Аспирин"}));
    EXPECT_EQ(column("select NAME || ' ' || SOD || ' ' || N_L1UP from SP_FVVOD where N_LEC2 = " + drugKey.toString()),
              QStringList({"Аспирин 20 3"}));
    EXPECT_FALSE(drugs.active());
    EXPECT_FALSE(forms.active());
}

// Shows the release-form dialog without the drug book around it, to test its refusal to close.
class ReleaseFormTest : public SpecialEditorsTest {
protected:
    // A drug without a name, a new release form of it and the dialog.
    void SetUp() override
    {
        SpecialEditorsTest::SetUp();
        // With no NAME on the drug, the new form has no name to start with, so all three required
        // values are missing.
        exec("insert into SP_LEC2 (N_LEC2, VIB) values (1, '0')");
        exec("insert into SP_LEC_1UP (N_L1UP, NAME) values (3, 'табл')");
        dm->IBQuery10.open();
        // The forms are opened for drug 1 before the insert, so the new row belongs to it and the
        // test can find it by N_LEC2 = 1.
        openWith(dm->IBQuery26, "n_lec2", 1);
        dm->IBQuery16.open();
        dm->IBQuery26.insert();
        FV = new TFV;
    }
};

TEST_F(ReleaseFormTest, CannotBeLeftUntilTheThreeValuesAreFilled)
{
    ScriptedMessages messages;
    // One attempt to save names all three missing values, each in a message of its own, so three
    // answers are needed.
    messages.answer(ui::MsgResult::OK).answer(ui::MsgResult::OK).answer(ui::MsgResult::OK);
    ScriptedModals modals;
    modals.answer([](QDialog&) { return int(QDialog::Accepted); });  // "Сохранить"
    ui::showModal(*FV);
    EXPECT_EQ(messages.texts(), QStringList({"Заполните лекарственную форму", "Заполните кол-во единиц учета",
                                             "Заполните ед. измерения"}));
    // The modal call has returned, yet the refused dialog must still exist and be visible. The
    // second attempt is therefore a plain click on BitBtn1, with no further scripted answer.
    ASSERT_NE(FV, nullptr);
    EXPECT_TRUE(FV->isVisible());

    db::Query& form = dm->IBQuery26;
    form.fieldByName("NAME").setAsString("Таблетки 0,5");
    form.fieldByName("SOD").setAsInteger(10);
    form.fieldByName("N_L1UP").setAsInteger(3);
    gui_test::click(FV->BitBtn1);
    gui_test::flushDeletes();
    // FV is cleared when the dialog is deleted, which happens only once the pending deletions have
    // run.
    EXPECT_EQ(FV, nullptr);
    EXPECT_EQ(column("select NAME from SP_FVVOD where N_LEC2 = 1"), QStringList({"Таблетки 0,5"}));
}

TEST_F(SpecialEditorsTest, EnteringTheDrugGridShowsASaveErrorAndKeepsTheChanges)
{
    exec("insert into SP_LEC2 (N_LEC2, NAME, VIB) values (1, 'Аспирин', '0')");
    exec("insert into SP_FVVOD (N_FVV, N_LEC2, NAME, SOD, N_L1UP) values (5, 1, 'Таблетки', 10, 3)");
    // Makes the save itself fail: 500 breaks the rule and 2 keeps it. The stored row has a null
    // SUT, which a check constraint lets through.
    exec("alter table SP_FVVOD add constraint SP_FVVOD_SUT check (SUT < 100)");
    db::Query& forms = dm->IBQuery26;
    gui_test::RecordedErrors errors;
    ScriptedModals modals;
    modals.answer([&](QDialog&) {
        gui_test::click(Lec->SpeedButton5);
        // The focus starts in the forms grid, so that moving to the drug grid is a real entry and
        // triggers the save.
        gui_test::focus(Lec->DBGridEh1);
        forms.edit();
        forms.fieldByName("SUT").setAsInteger(500);
        gui_test::focus(Lec->DBGridEh3);
        // After a failed save the error is shown once and the edit stays pending with its value of
        // 500, so the user can correct it. The universal book, by contrast, drops the edits.
        EXPECT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(forms.updatesPending());
        EXPECT_EQ(forms.fieldByName("SUT").asInteger(), 500);
        // Corrected, the change is stored on the next entry.
        forms.edit();
        forms.fieldByName("SUT").setAsInteger(2);
        // The drug grid still has the focus from the failed attempt; it has to lose it before it
        // can be entered again.
        gui_test::focus(Lec->DBGridEh1);
        gui_test::focus(Lec->DBGridEh3);
        EXPECT_FALSE(forms.updatesPending());
        return closeWith(*Lec);
    });
    refbooks::showDrugBook();
    EXPECT_EQ(column("select cast(SUT as integer) from SP_FVVOD"), QStringList({"2"}));
}

// Describes the book of accounting groups for the three group editor tests. IBQuery6 supplies the
// groups and IBQuery20 the members of the current group.
refbooks::GroupBook accountingGroups(TdmV& dm)
{
    return {6,
            QStringLiteral("Учетные группы препаратов"),
            dm.DataSource6,
            dm.DataSource20,
            dm.DataSource21,
            QStringLiteral("n_uchgr"),
            QStringLiteral("N_UCHGR"),
            true};
}

TEST_F(SpecialEditorsTest, GroupEditorAddsAndRemovesMembers)
{
    // Keys above those the generators give.
    exec("insert into SP_UCH_GR (N_UCHGR, NAME) values (100, 'Группа 1')");
    exec("insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (500, 1, 'Таблетки')");
    gui_test::RecordedErrors errors;
    ScriptedModals modals;
    modals.answer([this](QDialog&) {
        EXPECT_EQ(Form12->windowTitle(), "Учетные группы препаратов");
        // Adding a member writes to the table at once: the pair of group 100 and form 500 is read
        // back while the window is still open.
        gui_test::click(Form12->SpeedButton3);
        EXPECT_EQ(column("select N_UCHGR || '-' || N_FVV from APT_UCH_GR"), QStringList({"100-500"}));
        EXPECT_EQ(dm->IBQuery20.recordCount(), 1);
        // Removes the same member again, which is why APT_UCH_GR is empty at the end.
        gui_test::click(Form12->SpeedButton4);
        gui_test::click(Form12->SpeedButton1);  // a group left without a name
        return closeWith(*Form12);
    });
    refbooks::showGroupEditor(accountingGroups(*dm));
    gui_test::flushDeletes();
    EXPECT_EQ(errors.messages, QStringList());

    EXPECT_EQ(column("select N_APUG from APT_UCH_GR"), QStringList());
    // The unnamed group is stored with a null name, shown here as "-" and sorted last. Closing
    // must neither refuse it nor drop it.
    EXPECT_EQ(column("select coalesce(NAME, '-') from SP_UCH_GR order by NAME nulls last"),
              QStringList({"Группа 1", "-"}));
    EXPECT_FALSE(dm->IBQuery6.active());
}

TEST_F(SpecialEditorsTest, GroupEditorShowsASaveErrorAndStaysOpenWithTheChanges)
{
    exec("insert into SP_UCH_GR (N_UCHGR, NAME) values (1, 'Группа 1')");
    // Lets the test choose whether a save succeeds: "Плохая" is refused by the database, "Хорошая"
    // is accepted.
    exec("alter table SP_UCH_GR add constraint SP_UCH_GR_NAME check (NAME <> 'Плохая')");
    db::Query& groups = dm->IBQuery6;
    gui_test::RecordedErrors errors;
    ScriptedModals modals;
    modals.answer([&](QDialog&) {
        groups.edit();
        groups.fieldByName("NAME").setAsString("Плохая");
        // The first failed save comes from the button and the second from the attempt to close.
        // Each shows one error, and the window stays open as long as the change cannot be stored.
        gui_test::click(Form12->SpeedButton5);
        EXPECT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(groups.updatesPending());
        Form12->reject();
        EXPECT_EQ(errors.messages.size(), 2);
        EXPECT_TRUE(Form12->isVisible());
        groups.edit();
        groups.fieldByName("NAME").setAsString("Хорошая");
        // No button is pressed after the correction, so it is closing that stores "Хорошая".
        return closeWith(*Form12);
    });
    refbooks::showGroupEditor(accountingGroups(*dm));
    EXPECT_EQ(column("select NAME from SP_UCH_GR"), QStringList({"Хорошая"}));
}

TEST_F(SpecialEditorsTest, GroupTitlesSortTheGroupsForThisShowingOnly)
{
    exec("insert into SP_UCH_GR (N_UCHGR, NAME) values (100, 'Альфа')");
    exec("insert into SP_UCH_GR (N_UCHGR, NAME) values (101, 'Бета')");
    db::Query& groups = dm->IBQuery6;
    // Sorting rewrites the last line of the query's SQL. The line is kept here to check that
    // closing puts it back.
    const QString designLine = groups.sql().last();
    ScriptedModals modals;
    modals.answer([&](QDialog&) {
        const int name = Form12->DBGridEh1->columnIndex("NAME");
        // The first click sorts upwards and the second downwards, so the current row becomes
        // "Бета"; after a single click it would be "Альфа".
        gui_test::clickTitle(Form12->DBGridEh1, name);
        gui_test::clickTitle(Form12->DBGridEh1, name);
        EXPECT_EQ(groups.fieldByName("NAME").asString(), "Бета");
        return closeWith(*Form12);
    });
    refbooks::showGroupEditor(accountingGroups(*dm));
    EXPECT_EQ(groups.sql().last(), designLine);
}

TEST_F(SpecialEditorsTest, RequisitesOfAFreshRegister)
{
    // RECV_ST starts empty. The first showing has to end with one stored row, and the second must
    // find that row instead of adding another.
    db::Query& requisites = dm->IBQuery2;
    ScriptedModals modals;
    modals
        .answer([&](QDialog&) {
            EXPECT_EQ(Form20->DBEdit[0]->text(), "");
            requisites.edit();
            requisites.fieldByName("NAME").setAsString("ГБУЗ ИКБ");
            requisites.fieldByName("KOD_OGRN").setAsString("1027700000000");
            // Only this button stores the requisites. The second script closes without it, so its
            // address must be lost.
            gui_test::click(Form20->BitBtn1);
            return closeWith(*Form20);
        })
        .answer([&](QDialog&) {
            EXPECT_EQ(Form20->DBEdit[0]->text(), "ГБУЗ ИКБ");
            requisites.edit();
            requisites.fieldByName("ADRES").setAsString("не сохранится");
            return closeWith(*Form20);
        });
    refbooks::showRequisites();
    // The dialog is created anew for each showing; the old one must be gone and Form20 null before
    // the next call.
    gui_test::flushDeletes();
    EXPECT_EQ(Form20, nullptr);
    refbooks::showRequisites();
    gui_test::flushDeletes();

    // Joining a null gives null, so the address goes through coalesce. The closing bar with
    // nothing after it shows that ADRES was not stored.
    EXPECT_EQ(column("select NAME || '|' || KOD_OGRN || '|' || coalesce(ADRES, '') from RECV_ST"),
              QStringList({"ГБУЗ ИКБ|1027700000000|"}));
    EXPECT_FALSE(requisites.active());
}

}  // namespace
