/*
 * Drives the diagnosis and prescription tabs of the patient card through their buttons and grids,
 * then compares the card's queries with what the database holds. Each test starts from a few
 * seeded rows and a new card, and scripts the answers to dialogs and questions before the click
 * that brings them up. The moment of storing differs by command: deleting a diagnosis waits for
 * the card's save, while adding one or deleting a prescription is committed at once. Rows changed
 * by plain SQL reach the card only after the query concerned is opened again.
 */
#include "support/register/clinical_fixture.h"

#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/diagnosis_dialog.h"
#include "register/icd_picker.h"
#include "register/patient_card.h"
#include "register/prescription_editor.h"
#include "settings/shared_settings.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The card's diagnosis and drug tabs on patient 1, who has the main
// diagnosis B20.0 (NOM_DP 7) with two signs and B18 (NOM_DP 5).
class CardTabsTest : public ClinicalTest {
protected:
    // Dictionary rows and diagnoses are inserted ahead of the signs that refer to them. Sign 101
    // belongs to diagnosis 7 and sign 102 to diagnosis 5, which lets the deletion test tell whose
    // signs went. The queries are opened before the card is built.
    void SetUp() override
    {
        ClinicalTest::SetUp();
        for (const char* sql : {
                 "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Стадия', 1)",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN) values (5, 1, 2, '0')",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN) values (7, 1, 1, '1')",
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (101, 1, 7, 1, '4Б')",
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (102, 1, 5, 1, '3')",
                 "insert into SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) values (1, 'гипертония', 1, '0')",
                 "insert into SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) values (2, 'диабет', 2, '0')",
             })
            exec(QString::fromUtf8(sql));
        openPatient();
        openWith(dm->IBQuery24, "nom", 1);
        openWith(dm->IBQuery27, "nom", 1);
        Form7 = new TForm7;
    }

    void TearDown() override
    {
        delete Form7;
        Form7 = nullptr;
        ClinicalTest::TearDown();
    }

    // The editor, as the user fills the header's required fields and closes it.
    static int completeAndClose(QDialog&)
    {
        // Form17 is read when the script runs, because the editor exists only while it is open;
        // after the click the pointer is null again.
        ui::TDBLookupComboboxEh* category = Form17->RxDBLookupCombo3;
        gui_test::chooseItem(category, category->findText("Федеральный"));
        return QDialog::Accepted;
    }
};

TEST_F(CardTabsTest, AddingDiagnosesThroughThePicker)
{
    // Signs are removed before the diagnoses they point to, and the query is opened again so that
    // the card sees the empty list.
    exec("delete from PRIZ_DIAG");
    exec("delete from DIAG_PACIEN");
    openWith(dm->IBQuery34, "nom", 1);
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog&) {
        // The typed code narrows the list, and the double click on its first row does the picking.
        // The picker can therefore be left with Rejected and the diagnosis is still added.
        Form35->Edit2->setText("B20");
        ui::TDBGridEh* grid = Form35->DBGridEh1;
        grid->setCurrentIndex(grid->model()->index(0, 1));
        emit grid->doubleClicked(grid->currentIndex());
        return int(QDialog::Rejected);
    });
    gui_test::click(Form7->BitBtn11);
    EXPECT_EQ(modals.shown, QStringList{"Form35"});
    // list() joins the values of all rows with commas, so "1" also proves that there is just one
    // row; a second pick of the same diagnosis would give "1,1".
    EXPECT_EQ(committed("select list(NOM7) from DIAG_PACIEN where NOM = 1"), "1");
    // Six characters cover the code and the space after it, so a longer code such as B20.01 would
    // not pass.
    EXPECT_EQ(Form7->DBGridEh6->cellText(0, 1).left(6), "B20.0 ");
}

// The signs go with the diagnosis; the commit follows with the card's save.
TEST_F(CardTabsTest, DeletingADiagnosisTakesItsSigns)
{
    ASSERT_TRUE(dm->IBQuery34.locate("NOM_DP", {7}));
    gui_test::ScriptedMessages messages;
    // The first click is answered No and must leave both diagnoses; the second is answered Yes and
    // removes one.
    messages.answer(ui::MsgResult::No).answer(ui::MsgResult::Yes);
    gui_test::click(Form7->BitBtn12);
    EXPECT_EQ(dm->IBQuery34.recordCount(), 2);
    gui_test::click(Form7->BitBtn12);
    EXPECT_EQ(messages.texts(), (QStringList{"Вы уверены?", "Вы уверены?"}));
    EXPECT_EQ(dm->IBQuery34.recordCount(), 1);
    // The row is gone from the card but still in the database. Button5Click saves the card, and
    // only then do the diagnosis and its sign 101 disappear, leaving 102 of the other diagnosis.
    EXPECT_EQ(committed("select count(*) from DIAG_PACIEN where NOM_DP = 7"), "1");
    Form7->Button5Click();
    EXPECT_EQ(committed("select count(*) from DIAG_PACIEN where NOM_DP = 7"), "0");
    EXPECT_EQ(committed("select list(N_PRD) from PRIZ_DIAG"), "102");
}

TEST_F(CardTabsTest, DeletingWithoutDiagnosesAsksNothing)
{
    // No answer is scripted for the click, since an empty list must not lead to a question.
    exec("delete from PRIZ_DIAG");
    exec("delete from DIAG_PACIEN");
    openWith(dm->IBQuery34, "nom", 1);
    gui_test::click(Form7->BitBtn12);
    EXPECT_TRUE(dm->IBQuery34.isEmpty());
}

TEST_F(CardTabsTest, TheEditorOpensOnTheCurrentDiagnosisAndTheListIsReadAgain)
{
    // Diagnosis 5 is not the main one, so the check of the `nom_dp` parameter shows that the
    // editor follows the list's cursor.
    ASSERT_TRUE(dm->IBQuery34.locate("NOM_DP", {5}));
    gui_test::ScriptedModals modals;
    qint64 editedSignsOf = 0;
    modals.answer([this, &editedSignsOf](QDialog&) {
        editedSignsOf = dm->IBQuery30.paramByName("nom_dp").asInteger();
        dm->IBQuery34.edit();
        dm->IBQuery34.fieldByName("OSLOG").setAsString("цирроз");
        Form6->BitBtn1->click();
        return int(QDialog::Accepted);
    });
    emit Form7->DBGridEh6->editButtonClicked(1);
    EXPECT_EQ(modals.shown, QStringList{"Form6"});
    EXPECT_EQ(editedSignsOf, 5);
    EXPECT_EQ(committed("select OSLOG from DIAG_PACIEN where NOM_DP = 5"), "цирроз");
    // The list has been read again after the editor closed, so the row is located anew before its
    // text is checked.
    ASSERT_TRUE(dm->IBQuery34.locate("NOM_DP", {5}));
    EXPECT_TRUE(dm->IBQuery34.fieldByName("diagnoz").asString().endsWith("цирроз"));
}

// Closed with its close box or Escape, the editor keeps none of the dates
// and list choices it did not save: neither the card's reading of the
// diagnoses afterwards nor the card's next save stores them.
TEST_F(CardTabsTest, TheEditorClosedWithoutSavingDropsItsEdits)
{
    exec("insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'контакт')");
    // Reopened so that the newly inserted entry can be chosen in the editor's list.
    dm->IBQuery31.reopen();
    // Both passes work on the same diagnosis, so the second also depends on the first having
    // stored nothing.
    for (const bool escape : {false, true}) {
        ASSERT_TRUE(dm->IBQuery34.locate("NOM_DP", {7}));
        gui_test::ScriptedModals modals;
        modals.answer([escape](QDialog& dialog) {
            Form6->DBDateEdit3->setDate(QDate(2012, 4, 5));
            gui_test::chooseItem(Form6->DBLookupComboboxEh1, Form6->DBLookupComboboxEh1->findText("контакт"));
            // Proves that the choice reached the query; otherwise the later checks would pass
            // without anything having been dropped.
            EXPECT_EQ(dmV->IBQuery34.fieldByName("N_EPID").asInteger(), 1);
            if (escape)
                gui_test::pressKey(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            // The key or the close call must have closed the window by itself, before the script
            // returns its result.
            EXPECT_FALSE(dialog.isVisible()) << (escape ? "Escape" : "close box");
            return int(QDialog::Rejected);
        });
        emit Form7->DBGridEh6->editButtonClicked(1);
        EXPECT_FALSE(dm->IBQuery34.updatesPending());
        Form7->Button5Click();
        // An empty date reads as "-" and an empty choice as 0, giving "- 0"; a stored choice of
        // "контакт" would end in 1.
        EXPECT_EQ(committed("select coalesce(cast(DAT_UT_DIAG as varchar(10)), '-') || ' ' || coalesce(N_EPID, 0) "
                            "from DIAG_PACIEN where NOM_DP = 7"),
                  QStringLiteral("- 0"))
            << (escape ? "Escape" : "close box");
    }
}

TEST_F(CardTabsTest, ConcomitantDiseasesPickedTwiceAreAppended)
{
    gui_test::ScriptedModals modals;
    // One answer for each of the two clicks. The second pick must be joined to the first with a
    // comma, not replace it.
    modals.answer(tickInBook({"гипертония"})).answer(tickInBook({"диабет"}));
    gui_test::click(Form7->BitBtn29);
    gui_test::click(Form7->BitBtn29);
    EXPECT_EQ(MenuMode, 9);
    EXPECT_EQ(dm->IBQuery1.fieldByName("DIAG_SOPUT").asString(), "гипертония, диабет");
    EXPECT_EQ(column("select DIAG_SOPUT from KARTA where NOM = 1"), QStringList{"гипертония, диабет"});
}

TEST_F(CardTabsTest, NewPrescriptionOpensTheEditorAndAppearsInTheListOnceCategorised)
{
    gui_test::ScriptedModals modals;
    modals.answer(completeAndClose);
    gui_test::click(Form7->BitBtn3);
    EXPECT_EQ(modals.shown, QStringList{"Form17"});
    EXPECT_EQ(Form17, nullptr);
    EXPECT_EQ(dm->IBQuery24.recordCount(), 1);
    EXPECT_EQ(dm->IBQuery24.fieldByName("KAT").asString(), "Федеральный");
    // CurRNakl must hold the number of the header just created, and the header must appear in this
    // list alone: IBQuery27 stays empty.
    EXPECT_EQ(dm->IBQuery24.fieldByName("N_RNAKL").asInteger(), CurRNakl);
    EXPECT_TRUE(dm->IBQuery27.isEmpty());
}

TEST_F(CardTabsTest, NoHeaderAndNoEditorWithoutABenefitCategory)
{
    // Without categories the button may only show its message. The count of 0 confirms that no
    // header is left behind.
    exec("delete from KAT_LGOT");
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::click(Form7->BitBtn8);
    EXPECT_EQ(messages.texts(), QStringList{"Не указана категория льготника."});
    EXPECT_EQ(column("select count(*) from RAS_NAKL"), QStringList{"0"});
}

TEST_F(CardTabsTest, CorrectingAnEmptyListOpensTheEditorWithoutHeader)
{
    gui_test::ScriptedModals modals;
    modals.answer([this](QDialog&) {
        EXPECT_TRUE(dm->IBQuery32.isEmpty());
        return int(QDialog::Rejected);
    });
    // A number that fits no header is put in first, so the 0 expected afterwards proves that the
    // command resets it.
    CurRNakl = 77;
    gui_test::click(Form7->BitBtn9);
    EXPECT_EQ(CurRNakl, 0);
    EXPECT_EQ(PrizRek, 1);
    EXPECT_EQ(Form17, nullptr);
}

TEST_F(CardTabsTest, DeletingAPrescriptionTakesItsLines)
{
    exec("insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT) "
         "values (900, 1, '1', '2024-03-01', 2, 2)");
    exec("insert into RASHOD (N_RAS, N_RNAKL, N_FVV, N_LEC2, KOL_VID_UP) values (1, 900, 2, 1, 5)");
    // Opened again to bring the inserted header into the card's list, where the button deletes the
    // current row.
    openWith(dm->IBQuery27, "nom", 1);
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::Yes);
    gui_test::click(Form7->BitBtn10);
    EXPECT_TRUE(dm->IBQuery27.isEmpty());
    // Already committed without a call to Button5Click, unlike the deletion of a diagnosis above;
    // the line in RASHOD goes together with its header.
    EXPECT_EQ(committed("select count(*) from RAS_NAKL"), "0");
    EXPECT_EQ(committed("select count(*) from RASHOD"), "0");
}

}  // namespace
