/*
 * Checks the summary text of a patient's diagnoses and the diagnosis editor, Form6, on two seeded
 * diagnoses. IBQuery34 holds the diagnoses and IBQuery30 the signs of the current one;
 * showEditorOn places the first before the editor is shown, and the tests then edit these queries
 * or click the editor's buttons. Picks from the book un_spr are scripted before the click that
 * opens it. The tests tell apart three stages of a change: cached in a query, applied to the open
 * transaction, and committed.
 */
#include "support/register/clinical_fixture.h"

#include "platform/ui/db_grid.h"
#include "refbooks/universal_book.h"
#include "register/diagnosis_dialog.h"
#include "register/diagnosis_text.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"
#include "support/gui/gui_harness.h"

#include <QPushButton>

namespace {

// Patient 1 has the main diagnosis B20.0 (NOM_DP 7) with three signs, one
// of them without a value, additions and complications, and B18 (NOM_DP 5,
// added earlier) with nothing else.
class DiagnosisTest : public ClinicalTest {
protected:
    // The signs of diagnosis 7 are inserted out of order: Нагрузка is 101, Стадия 102 and Фаза
    // 103, while NPP ranks them 3, 1 and 2. A list that followed the keys instead of NPP would
    // therefore be noticed. DIAG7_PRIZ gives signs 1 and 3 to NOM7 2, the code of diagnosis 5, and
    // DOPOLN has outer blanks and a CR LF inside to show how the text is trimmed.
    void SetUp() override
    {
        ClinicalTest::SetUp();
        for (const char* sql : {
                 "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Стадия', 1)",
                 "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'Фаза', 2)",
                 "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (3, 'Нагрузка', 3)",
                 "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (1, 1, '4А')",
                 "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (2, 1, '4Б')",
                 "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (3, 3, 'низкая')",
                 "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (4, 3, 'высокая')",
                 "insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG, VIB) values (1, 2, 1, '0')",
                 "insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG, VIB) values (2, 2, 3, '0')",
                 "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (1, 'в стадии ремиссии', 1, '0')",
                 "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (2, 'с поражением ЦНС', 2, '0')",
                 "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (3, 'впервые выявленный', 3, '0')",
                 "insert into SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) values (1, 'цирроз', 1, '0')",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN) values (5, 1, 2, '0')",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN, OSLOG) values (7, 1, 1, '1', 'кандидоз ')",
                 "update DIAG_PACIEN set DOPOLN = '  стадия 4Б' || ascii_char(13) || ascii_char(10) "
                 "|| 'фаза прогрессирования  ' where NOM_DP = 7",
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (101, 3, 7, 1, 'высокая')",
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (102, 1, 7, 1, '4Б')",
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (103, 2, 7, 1, '')",
             })
            exec(QString::fromUtf8(sql));
    }

    // Shows the editor on the diagnosis `nomDp` of the card's list.
    void showEditorOn(int nomDp)
    {
        openPatient();
        // The editor works on the current row of IBQuery34, so the row is located before the show.
        // ASSERT_TRUE leaves just this helper when it fails; the calling test runs on.
        ASSERT_TRUE(dm->IBQuery34.locate("NOM_DP", {nomDp}));
        Form6->show();
    }

    // Gives each sign as "name=value", for instance "Фаза=" when the value is empty. It walks the
    // editor's own query and leaves it at the end, so a test that needs a current sign has to move
    // there again.
    QStringList signsShown()
    {
        QStringList signs;
        db::Query& q = dm->IBQuery30;
        for (q.first(); !q.eof(); q.next())
            signs << q.fieldByName("NAME").asString() + '=' + q.fieldByName("RESULT").asString();
        return signs;
    }
};

TEST_F(DiagnosisTest, SummaryTextPutsTheMainDiagnosisFirstWithSignsAdditionsAndComplications)
{
    // The patient's query is opened directly instead of through openPatient, so IBQuery34 is still
    // closed and Diagnoz has to open it itself.
    dm->IBQuery1.paramByName("nom").setValue(1);
    dm->IBQuery1.open();
    ASSERT_FALSE(dm->IBQuery34.active());
    Diagnoz();
    // B20.0 comes first as the main diagnosis although its key 7 is the higher one. Фаза is
    // missing because its value is empty. The additions lose their outer blanks and the LF of
    // their line break but keep the CR, and another CR separates the two diagnoses.
    EXPECT_EQ(SprResult, QStringLiteral("B20.0 Болезнь, вызванная ВИЧ  Стадия: 4Б; Нагрузка: высокая; "
                                        "стадия 4Б\rфаза прогрессирования кандидоз \r"
                                        "B18 Хронический вирусный гепатит "));
    // Diagnoz moves the shared queries: the diagnoses are left at their end and the signs on
    // diagnosis 5, the last one visited. Code that needs a current diagnosis afterwards has to
    // locate it again.
    EXPECT_TRUE(dm->IBQuery34.eof());
    EXPECT_EQ(dm->IBQuery30.paramByName("nom_dp").asInteger(), 5);
}

TEST_F(DiagnosisTest, SummaryTextOfAPatientWithoutDiagnosesIsEmpty)
{
    exec("delete from DIAG_PACIEN");
    openPatient();
    // A leftover value shows that Diagnoz clears the global result, where an untouched empty
    // string would pass unnoticed.
    SprResult = "old";
    Diagnoz();
    EXPECT_EQ(SprResult, QString());
}

TEST_F(DiagnosisTest, EditorShowsTheSignsWithThePickListOfTheCurrentSign)
{
    showEditorOn(7);
    // Unlike the summary text, the editor also lists the sign without a value, since this is where
    // the value is entered.
    EXPECT_EQ(signsShown(), (QStringList{"Стадия=4Б", "Фаза=", "Нагрузка=высокая"}));
    EXPECT_TRUE(Form6->BitBtn13->isEnabled());
    EXPECT_TRUE(Form6->BitBtn14->isEnabled());
    // The pick list of the value column changes with the current sign: Стадия offers results 1 and
    // 2, Нагрузка results 3 and 4.
    dm->IBQuery30.first();
    EXPECT_EQ(Form6->DBGridEh5->column(1).pickList(), (QStringList{"4А", "4Б"}));
    dm->IBQuery30.last();
    EXPECT_EQ(Form6->DBGridEh5->column(1).pickList(), (QStringList{"низкая", "высокая"}));
    EXPECT_TRUE(Form6->DBGridEh5->column(0).readOnly());
}

TEST_F(DiagnosisTest, PickedAdditionsAndComplicationsAreAppendedAndAppliedWithoutCommit)
{
    showEditorOn(7);
    gui_test::ScriptedModals modals;
    modals.answer(tickInBook({"в стадии ремиссии", "впервые выявленный"}));
    gui_test::click(Form6->BitBtn29);
    EXPECT_EQ(modals.shown, QStringList{"un_spr"});
    EXPECT_EQ(MenuMode, 7);
    EXPECT_EQ(un_spr->windowTitle(), QStringLiteral("Дополнения к основному диагнозу"));
    // The old text loses its leading blanks but keeps the two before the comma and its CR LF; the
    // picked names follow, each after ", ".
    const QString appended =
        QStringLiteral("стадия 4Б\r\nфаза прогрессирования  , в стадии ремиссии, впервые выявленный");
    EXPECT_EQ(dm->IBQuery34.fieldByName("DOPOLN").asString(), appended);
    // The transaction already has the new text while the committed data does not, so the pick was
    // applied but not committed.
    EXPECT_EQ(column("select DOPOLN from DIAG_PACIEN where NOM_DP = 7"), QStringList{appended});
    EXPECT_NE(committed("select DOPOLN from DIAG_PACIEN where NOM_DP = 7"), appended);

    // "Отмена" does not undo what was applied: the next commit stores it.
    gui_test::click(Form6->BitBtn2);
    EXPECT_FALSE(Form6->isVisible());
    // Stands in for a later commit elsewhere in the card, to show that the applied text was still
    // waiting in the transaction.
    dm->IBTransaction1.commitRetaining();
    EXPECT_EQ(committed("select DOPOLN from DIAG_PACIEN where NOM_DP = 7"), appended);
}

TEST_F(DiagnosisTest, ComplicationsOfABlankFieldAreThePickedNamesAloneAndNothingTickedChangesNothing)
{
    showEditorOn(5);
    gui_test::ScriptedModals modals;
    // The answers are used up in order, one for each click of BitBtn3: first a tick, then none.
    modals.answer(tickInBook({"цирроз"})).answer(tickInBook({}));
    gui_test::click(Form6->BitBtn3);
    EXPECT_EQ(MenuMode, 8);
    // OSLOG of diagnosis 5 was never filled, so the picked name is stored without a leading comma.
    // The second click then has to leave it as it is.
    EXPECT_EQ(dm->IBQuery34.fieldByName("OSLOG").asString(), QStringLiteral("цирроз"));
    gui_test::click(Form6->BitBtn3);
    EXPECT_EQ(dm->IBQuery34.fieldByName("OSLOG").asString(), QStringLiteral("цирроз"));
}

// Diagnosis 5 starts without signs, so the two listed afterwards are exactly the ticked ones,
// still with empty values.
TEST_F(DiagnosisTest, TickedStandardSignsAreAddedAndCommitted)
{
    showEditorOn(5);
    gui_test::ScriptedModals modals;
    modals.answer(tickInBook({"Стадия", "Нагрузка"}));
    gui_test::click(Form6->BitBtn13);
    EXPECT_EQ(MenuMode, 13);
    EXPECT_EQ(un_spr->windowTitle(), QString());
    EXPECT_TRUE(un_spr->Button2->isEnabled());
    EXPECT_TRUE(un_spr->Button4->isEnabled());
    EXPECT_EQ(signsShown(), (QStringList{"Стадия=", "Нагрузка="}));
    // No save was clicked: adding signs commits at once, whereas picked additions wait for a later
    // commit.
    EXPECT_EQ(committed("select count(*) from PRIZ_DIAG where NOM_DP = 5 and NOM = 1"), "2");
}

TEST_F(DiagnosisTest, SaveStoresSignValuesAndDatesThenCloses)
{
    showEditorOn(7);
    dm->IBQuery30.locate("NAME", {"Фаза"});
    // Both edits, the sign's value and the diagnosis date, are left unposted, so the save button
    // has to post the two queries before it stores them.
    dm->IBQuery30.edit();
    dm->IBQuery30.fieldByName("RESULT").setAsString("прогрессирования");
    dm->IBQuery34.edit();
    dm->IBQuery34.fieldByName("DATA_DIAG").setAsDate(QDate(2010, 2, 1));
    gui_test::click(Form6->BitBtn1);
    EXPECT_FALSE(Form6->isVisible());
    EXPECT_EQ(committed("select RESULT from PRIZ_DIAG where N_PRD = 103"), "прогрессирования");
    EXPECT_EQ(committed("select DATA_DIAG from DIAG_PACIEN where NOM_DP = 7"), "01.02.2010");
    EXPECT_FALSE(dm->IBQuery30.active());
}

TEST_F(DiagnosisTest, FailedSaveIsShownAndTheEditorStaysOpenWithItsChanges)
{
    // The refusal applies to updates that set OSLOG to "ERR", so the seeded data and other changes
    // pass and the failure comes from this save alone.
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "DIAG_PACIEN", "update", "Сохранение запрещено",
                               "new.OSLOG = 'ERR'");
    showEditorOn(7);
    dm->IBQuery34.edit();
    dm->IBQuery34.fieldByName("OSLOG").setAsString("ERR");
    // Has to exist before the click, so that the error is recorded instead of being shown.
    gui_test::RecordedErrors errors;
    gui_test::click(Form6->BitBtn1);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.front().contains("Сохранение запрещено"));
    EXPECT_TRUE(Form6->isVisible());
    // After the failure the edit is still pending with its value, so the user can correct it and
    // save again.
    EXPECT_TRUE(dm->IBQuery34.updatesPending());
    EXPECT_EQ(dm->IBQuery34.fieldByName("OSLOG").asString(), "ERR");
}

TEST_F(DiagnosisTest, ClosingDropsSignChangesNotSaved)
{
    showEditorOn(7);
    // Deleting a sign takes the list from three rows to two, but in the query's cache alone.
    gui_test::click(Form6->BitBtn14);
    EXPECT_EQ(dm->IBQuery30.recordCount(), 2);
    Form6->reject();
    EXPECT_FALSE(dm->IBQuery30.active());
    // Commits whatever the transaction holds. The three signs remain, so closing dropped the
    // cached deletion without applying it.
    dm->IBTransaction1.commitRetaining();
    EXPECT_EQ(committed("select count(*) from PRIZ_DIAG where NOM_DP = 7"), "3");
}

// A doctor sets the values of signs but neither adds nor deletes signs.
TEST_F(DiagnosisTest, OnlySysdbaAddsAndDeletesSigns)
{
    // The role is granted while the first user is still connected; the connection is then reopened
    // as IVANOV with that role, and the patient is opened after that.
    exec("grant DOK to IVANOV");
    dm->IBDatabase1.close();
    dm->IBDatabase1.params = QStringList{"lc_ctype=WIN1251", "user_name=IVANOV", "sql_role_name=DOK"};
    dm->IBDatabase1.open();
    showEditorOn(7);
    EXPECT_FALSE(Form6->BitBtn13->isEnabled());
    EXPECT_FALSE(Form6->BitBtn14->isEnabled());
    dm->IBQuery30.first();
    dm->IBQuery30.edit();
    dm->IBQuery30.fieldByName("RESULT").setAsString("4А");
    gui_test::click(Form6->BitBtn1);
    // Стадия comes first in the list and is sign 102, so its value goes from 4Б to 4А under the
    // doctor's role.
    EXPECT_EQ(committed("select RESULT from PRIZ_DIAG where N_PRD = 102"), "4А");
}

}  // namespace
