/*
 * Drives the patient card, TForm7, through the handlers and buttons of the list form Form3 and
 * compares the database with what the user did. A test seeds rows with SQL, queues a script for
 * the modal card, triggers Form3 and queries the tables, partly while the card is open and partly
 * after it has closed. The card and the tests work on the same datasets of dmV, so a script may
 * set a field on the dataset where typing into a box is not the point. In the card Button2 leaves
 * and keeps, Button3 cancels, and Button5 saves without closing; a change of tab saves too. The
 * script has to be queued before the call that opens the card, and has to close the card before it
 * returns.
 */
#include "support/register/register_fixture.h"

#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"
#include "support/gui/gui_harness.h"

#include <QPushButton>
#include <QTabWidget>

using gui_test::RecordedErrors;
using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// Page indexes of PageControl1, for the tabs the tests name. They are positions, so moving a tab
// in the card shifts them, as it shifts the characters of the role table further down.
enum Page { Passport = 0, Diagnosis = 1, Visits = 2, Drugs = 7, Epidemiology = 9 };

// The helpers act on the datasets the card itself is bound to, not on copies: a value set by a
// script is pending in the card and is stored or dropped by the card's own buttons.
class CardTest : public RegisterTest {
protected:
    // Opens the card of an existing patient as "Исправить" does and works
    // it with `script` while it is shown; the script closes the card.
    void editPatient(qint64 nom, const std::function<void(TForm7&)>& script)
    {
        // BitBtn3Click takes no patient number, so the patient is chosen by placing the list's
        // cursor. If the row is missing, the ASSERT leaves only this helper: the script does not
        // run and the calling test goes on.
        Form3->IBQuery2.open();
        ASSERT_TRUE(Form3->IBQuery2.locate("NOM", {nom}));
        ScriptedModals modals;
        // Queued before the click because the card is worked inside BitBtn3Click. The test's
        // locals, captured by reference, are still alive then, and what the script wrote to them
        // can be read once editPatient returns.
        modals.answer([&](QDialog& dialog) {
            // The cast is unchecked: the first modal that Form3 opens has to be the card.
            script(static_cast<TForm7&>(dialog));
            // An EXPECT, since this lambda returns an int and a gtest ASSERT needs a void
            // function. An ASSERT that fails inside a script skips the rest of it, the closing
            // click included, so this check then reports as well.
            EXPECT_FALSE(dialog.isVisible()) << "the script left the card open";
            return int(QDialog::Rejected);
        });
        Form3->BitBtn3Click();
    }

    // The row of the patient whose card is open. Form3 and TForm7 share it, so it already holds
    // the new patient when a script for an added card starts.
    db::Query& patient() { return dmV->IBQuery1; }

    void setPatientField(const char* field, const QVariant& value)
    {
        // Successive calls share one edit: the first takes the dataset out of Browse, the later
        // ones just set their field. Nothing is posted here, so whether the value reaches the
        // table is decided by what the script clicks next.
        if (patient().state() == db::DataSetState::Browse)
            patient().edit();
        patient().fieldByName(field).setValue(value);
    }

    QVariant stored(const QString& sql) { return scalar(sql); }
};

// Three kinds of rows have to vanish: the KARTA row stored before the card opens, the benefit
// stored by the change of tab, and the epidemiological entry that exists only in its dataset.
// Dropping the pending changes alone would leave the first two behind.
TEST_F(CardTest, AddingThenCancellingLeavesNoRowInAnyTable)
{
    qint64 nom = 0;
    ScriptedModals modals;
    modals.answer([&](QDialog& dialog) {
        auto& card = static_cast<TForm7&>(dialog);
        // The number is given to the patient during the add, so it can be learned only in here;
        // the test needs it afterwards to look for leftovers.
        nom = patient().fieldByName("NOM").asInteger();
        EXPECT_EQ(NewCard, 1);
        EXPECT_TRUE(card.windowTitle().startsWith("Больной: "));
        EXPECT_EQ(card.PageControl1->currentIndex(), Passport);
        // The new row is stored before the card opens, with its defaults.
        EXPECT_EQ(stored(QString("select UID from KARTA where NOM = %1").arg(nom)).toString(), QString::number(nom));
        EXPECT_EQ(stored(QString("select COD_TER from KARTA where NOM = %1").arg(nom)).toLongLong(), 1);

        // A benefit category, stored by the change of tab ...
        setPatientField("PR_LIVE", "0");
        // Residence and institution are two of the three fields without which the passport tab
        // cannot be left. The third, PRIZ_UCH, has a default in a new card, so it needs no value
        // for the move to Drugs below.
        setPatientField("KOD_LPU", 1);
        // Adds a benefit row to IBQuery23, which the next line fills in.
        gui_test::click(card.BitBtn4);
        dmV->IBQuery23.fieldByName("N_KATLGOT").setAsInteger(1);
        card.PageControl1->setCurrentIndex(Drugs);
        EXPECT_EQ(stored(QString("select count(*) from KAT_LGOT where NOM = %1").arg(nom)).toLongLong(), 1);
        // ... and an epidemiological entry not yet stored.
        openWith(dmV->IBQuery76, "nom", nom);
        // Left without a post, so cancelling also meets a dataset that is still in the middle of
        // an insert.
        dmV->IBQuery76.append();
        dmV->IBQuery76.fieldByName("MESTO_REG").setAsString("Новосибирск");

        gui_test::click(card.Button3);
        return int(QDialog::Rejected);
    });
    Form3->BitBtn1Click();

    // Guards the zero count below: if the script had not run, nom would still be 0 and a count for
    // patient 0 would prove nothing.
    ASSERT_GT(nom, 0);
    EXPECT_EQ(totalRowsOf(nom), 0);
    // NewCard is 1 while an added card is open and has to return to 0 on cancel, or the next card
    // of an existing patient could be taken for a new one.
    EXPECT_EQ(NewCard, 0);
    EXPECT_FALSE(Form7->isVisible());
}

// The new row is refused: the error is shown, no card opens, and nothing of
// the attempt is stored by a later save.
TEST_F(CardTest, AFailedAddLeavesNoRowAndOpensNoCard)
{
    // Makes the database itself refuse inserts into KARTA, so the failure comes from the server in
    // the middle of the add. The text is checked below to show that the server's reason reaches
    // the user.
    testsupport::refuseChanges(dmV->IBDatabase1, dmV->IBTransaction1, "KARTA", "insert", "Карта не принята");
    {
        // The block ends the life of these recorders before the second attempt sets up its own
        // ScriptedModals. No answer is queued in this one, as no card may appear.
        RecordedErrors errors;
        ScriptedModals modals;
        gui_test::click(Form3->BitBtn1);
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages.front().contains("Карта не принята")) << errors.messages.front().toStdString();
        EXPECT_TRUE(modals.shown.isEmpty());
    }
    EXPECT_EQ(NewCard, 0);
    // A refused row that stayed in the cache would be sent again by the next save. The second
    // attempt checks the same from the database side.
    EXPECT_FALSE(patient().updatesPending());
    EXPECT_EQ(stored("select count(*) from KARTA").toLongLong(), 0);

    // The trigger refuseChanges made for KARTA and insert; with it gone the same add has to
    // succeed.
    exec("drop trigger KARTA_NO_INSERT");
    ScriptedModals modals;
    modals.answer([&](QDialog& dialog) {
        gui_test::click(static_cast<TForm7&>(dialog).Button2);
        return int(QDialog::Rejected);
    });
    Form3->BitBtn1Click();
    // Exactly one: a count of 2 would mean that the refused row was stored along with the new one.
    EXPECT_EQ(stored("select count(*) from KARTA").toLongLong(), 1);
}

// The new surname Борисов falls between Антонов and Яковлев, so in a list ordered by surname the
// new row is neither the first nor the last. The cursor then stands on it only if the list looked
// for the patient.
TEST_F(CardTest, AddingThenLeavingKeepsThePatientAndTheListMovesToThem)
{
    addCompletePatient(10, "Антонов", "Антон", "Антонович");
    addCompletePatient(11, "Яковлев", "Яков", "Яковлевич");
    // Opened before the add, with two rows. The count of 3 below therefore shows that the list was
    // read again after the card closed.
    Form3->IBQuery2.open();
    qint64 nom = 0;
    ScriptedModals modals;
    modals.answer([&](QDialog& dialog) {
        auto& card = static_cast<TForm7&>(dialog);
        nom = patient().fieldByName("NOM").asInteger();
        setPatientField("FAM", "Борисов");
        gui_test::click(card.Button2);  // no checks for a new card
        return int(QDialog::Rejected);
    });
    Form3->BitBtn1Click();

    EXPECT_EQ(stored(QString("select FAM from KARTA where NOM = %1").arg(nom)).toString(), "Борисов");
    // The script never sets this field: 3 is the default a new card gets.
    EXPECT_EQ(stored(QString("select PRIZ_UCH from KARTA where NOM = %1").arg(nom)).toString(), "3");
    EXPECT_EQ(Form3->IBQuery2.recordCount(), 3);
    EXPECT_EQ(Form3->IBQuery2.fieldByName("NOM").asInteger(), nom);
}

TEST_F(CardTest, ClosingAnExistingCardChecksInOrderAndNeedsTheFullName)
{
    // Only the key is given, so every check made on closing finds its field empty and the complete
    // list of messages appears.
    exec("insert into KARTA (NOM) values (5)");
    ScriptedMessages messages;
    // One answer for each expected message: 11 at the first attempt to close, 8 at the second.
    // Filling the three names removes three, and the added benefit turns "no category" into "no
    // date", which leaves the number the same: 11 - 3 = 8.
    for (int i = 0; i < 11 + 8; ++i)
        messages.answer(ui::MsgResult::OK);
    editPatient(5, [&](TForm7& card) {
        EXPECT_TRUE(card.windowTitle().startsWith("Пациент: "));
        // The card stays open because the full name is missing. The other messages are warnings:
        // the second click below brings eight of them and still closes the card.
        gui_test::click(card.Button2);
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(messages.texts(), (QStringList{
                                        "Не заполнено поле \"Фамилия\".",
                                        "Не заполнено поле \"Имя\".",
                                        "Не заполнено поле \"Отчество\".",
                                        "Не заполнено поле \"Дата рождения\".",
                                        "Не заполнено поле \"Категория пациента\".",
                                        "Не заполнено поле \"Житель города/села\".",
                                        "Не заполнено поле \"Район прописки\".",
                                        "Не заполнено поле \"Леч.учреждение\".",
                                        "Не заполнено поле \"Состояние учета\".",
                                        "Не указана категория льготника: региональный/федеральный.",
                                        "Не указан диагноз пациента.",
                                    }));
        // Empties the record so that the positions below count from the second attempt.
        messages.shown.clear();

        setPatientField("FAM", "Сидоров");
        setPatientField("IMJA", "Сидор");
        setPatientField("OTCH", "Сидорович");
        gui_test::click(card.BitBtn4);  // a category without its date only warns
        dmV->IBQuery23.fieldByName("N_KATLGOT").setAsInteger(2);
        gui_test::click(card.Button2);
        // The first six are the passport fields still empty: birth date, category, residence,
        // district, institution and state. Skipping them leaves the two messages of interest, the
        // missing benefit date and the missing diagnosis.
        EXPECT_EQ(messages.texts().mid(6),
                  (QStringList{"Не указана дата установления категории льготы.", "Не указан диагноз пациента."}));
    });
    // The warnings did not stop the save: both the name and the undated benefit are in the tables.
    EXPECT_EQ(stored("select FAM from KARTA where NOM = 5").toString(), "Сидоров");
    EXPECT_EQ(stored("select count(*) from KAT_LGOT where NOM = 5").toLongLong(), 1);
}

TEST_F(CardTest, CancelRevertsTheUnsavedChangesOfAnExistingPatient)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    editPatient(7, [&](TForm7& card) {
        setPatientField("NOM_POL", "999");
        gui_test::click(card.BitBtn4);
        dmV->IBQuery23.fieldByName("N_KATLGOT").setAsInteger(2);
        gui_test::click(card.Button3);
    });
    // 123 is the value addCompletePatient stored, so the 999 typed in the script is gone.
    EXPECT_EQ(stored("select NOM_POL from KARTA where NOM = 7").toString(), "123");
    // The one benefit is the patient's seeded one; the added row was dropped.
    EXPECT_EQ(stored("select count(*) from KAT_LGOT where NOM = 7").toLongLong(), 1);
    // Cancel removes the KARTA row of a card just added, but has to leave that of an existing
    // patient. This tells the two apart.
    EXPECT_EQ(stored("select count(*) from KARTA where NOM = 7").toLongLong(), 1);
}

// Rows added on "Эпид.учет" are the user's unsaved changes like any other,
// the registration entry written at once included: "Отменить" stores none.
TEST_F(CardTest, CancelDropsTheRowsAddedOnTheEpidemiologicalTab)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    editPatient(7, [&](TForm7& card) {
        card.PageControl1->setCurrentIndex(Epidemiology);
        for (QPushButton* add : {card.BitBtn40, card.BitBtn30, card.BitBtn34, card.BitBtn36, card.BitBtn38})
            gui_test::click(add);
        // Proves that the clicks really added something; without it the zero counts below would
        // also hold if the buttons did nothing.
        ASSERT_EQ(dmV->IBQuery70.recordCount(), 1);
        gui_test::click(card.Button3);
    });
    for (const char* table : {"EPID_BEREM", "ADRES_BOL", "EPID_UCHET", "EPID_VYV", "EPID_RAZ_ZAB"})
        EXPECT_EQ(committed(QString("select count(*) from %1 where NOM = 7").arg(table)), "0") << table;
}

// The signs of a visit follow the visit; signs changed on one visit and left
// by a move to another are still the user's unsaved changes, and cancelling
// the card drops them with the rest.
TEST_F(CardTest, CancelAlsoDropsTheChangesOfADetailItsMasterMovedAwayFrom)
{
    // Visit 71 has one sign, row 701 with value 1; visit 72 has none. The two visits give the
    // master somewhere to move to.
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME) values (1, 'лихорадка')");
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME) values (2, 'сыпь')");
    exec("insert into HIST_BOL (NOM_H, NOM, DATE_POS) values (71, 7, '2011-02-01')");
    exec("insert into HIST_BOL (NOM_H, NOM, DATE_POS) values (72, 7, '2011-05-01')");
    exec("insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (701, 7, 71, 1)");
    editPatient(7, [&](TForm7& card) {
        openWith(dmV->IBQuery43, "nom", 7);
        db::Query& visits = dmV->IBQuery43;
        db::Query& signs = dmV->IBQuery67;
        ASSERT_EQ(signs.paramByName("nom_h").asInteger(), 71);
        // Two kinds of change are made on visit 71: row 701 goes from 1 to 2, and a second row is
        // added and posted. The post finishes the row in the dataset only, as the pending check
        // below shows.
        signs.edit();
        signs.fieldByName("N_PRBOL").setAsInteger(2);
        signs.append();
        signs.fieldByName("N_PRBOL").setAsInteger(1);
        signs.post();
        // Moving the master rebinds nom_h from 71 to 72, so the detail now shows the signs of
        // another visit while the changes to those of 71 are still waiting.
        visits.next();
        EXPECT_EQ(signs.paramByName("nom_h").asInteger(), 72);
        EXPECT_TRUE(signs.updatesPending());
        gui_test::click(card.Button3);
    });
    // The list joins row numbers and values into one text. A stored edit would give 701:2 and a
    // stored addition a second entry after a comma, so this one comparison rules out both.
    EXPECT_EQ(committed("select list(N_PRIZBOL || ':' || N_PRBOL) from PRIZ_BOL where NOM = 7"),
              QStringLiteral("701:1"));
}

TEST_F(CardTest, RolesHideOrLockTabsAndInnerPages)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // Hidden and locked are separate: REG sees only tab 0, yet no page is disabled. For EPIDEM the
    // string 1010011001 leaves pages 0, 2, 5, 6 and 9 enabled, so Diagnosis (1) and Drugs (7) are
    // visible but locked.
    const struct {
        const char* role;
        QString visibleTabs;  // one character per tab, page-index order
        QString enabledTabs;
        bool epidInner;  // the epidemiological tab's inner pages and header
        bool visitPage;  // "   Обращения   " on the visits tab
    } cases[] = {
        {"", "1111111111", "1111111111", true, true},       {"REG", "1000000000", "1111111111", true, true},
        {"DOK", "1111111111", "1111111111", false, true},   {"EPIDEM", "1111111111", "1010011001", true, false},
        {"epidem", "1111111111", "1111111111", true, true},  // compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        // Set before the card opens, because the rights are compared as the card shows them on
        // opening.
        DBRole = c.role;
        editPatient(7, [&](TForm7& card) {
            QString visible, enabled;
            for (int i = 0; i < card.PageControl1->count(); ++i) {
                visible += card.PageControl1->isTabVisible(i) ? '1' : '0';
                // Reads the page widget, not the tab button: a lock disables the page's content,
                // while the tab itself can still be clicked.
                enabled += card.PageControl1->widget(i)->isEnabled() ? '1' : '0';
            }
            EXPECT_EQ(visible, c.visibleTabs);
            EXPECT_EQ(enabled, c.enabledTabs);
            // In Qt a child of a disabled parent reports itself disabled too. Pages 2 and 9 are
            // enabled in every case of the table, so a false here comes from the inner pages
            // themselves and not from their tab.
            for (QWidget* w : {card.TabSheet11, card.TabSheet12, card.TabSheet13, card.EpidHeaderPanel})
                EXPECT_EQ(w->isEnabled(), c.epidInner) << w->objectName().toStdString();
            EXPECT_EQ(card.TabSheet14->isEnabled(), c.visitPage);
            EXPECT_TRUE(card.TabSheet15->isEnabled());
            if (QString(c.role) == "EPIDEM") {  // a locked tab can still be chosen
                // The move away from the passport goes through because addCompletePatient filled
                // in the fields that tab insists on.
                card.PageControl1->setCurrentIndex(Diagnosis);
                EXPECT_EQ(card.PageControl1->currentIndex(), Diagnosis);
            }
            gui_test::click(card.Button2);
        });
    }
}

TEST_F(CardTest, LeavingThePassportTabNeedsResidenceStateAndInstitution)
{
    // The names are present, so the card can be closed at the end; residence, state and
    // institution are left out to be refused one at a time.
    exec("insert into KARTA (NOM, FAM, IMJA, OTCH) values (8, 'Котов', 'Кирилл', 'Карпович')");
    ScriptedMessages messages;
    // Three refusals of the tab change, then five warnings on closing: birth date, category,
    // district, benefit category and diagnosis. These are the eleven checks of a blank card less
    // the three names and the three fields filled here.
    for (int i = 0; i < 3 + 5; ++i)
        messages.answer(ui::MsgResult::OK);
    editPatient(8, [&](TForm7& card) {
        const std::pair<const char*, QVariant> fills[] = {{"PR_LIVE", "1"}, {"PRIZ_UCH", "0"}, {"KOD_LPU", 2}};
        const char* refusals[] = {"Не заполнено поле \"Житель города/села\"", "Не заполнено поле \"Состояние учета\"",
                                  "Не заполнено поле \"Леч.учреждение\""};
        // Each round tries to leave, is sent back with the first field still missing, and fills
        // just that one. The next round then meets the next check, which pins the order residence,
        // state, institution.
        for (int i = 0; i < 3; ++i) {
            card.PageControl1->setCurrentIndex(Diagnosis);
            EXPECT_EQ(card.PageControl1->currentIndex(), Passport);
            EXPECT_EQ(messages.texts().last(), refusals[i]);
            setPatientField(fills[i].first, fills[i].second);
        }
        card.PageControl1->setCurrentIndex(Diagnosis);
        EXPECT_EQ(card.PageControl1->currentIndex(), Diagnosis);
        // Still three: the move that succeeded showed no message.
        EXPECT_EQ(messages.shown.size(), 3u);
        // The change of tab saved the card.
        EXPECT_EQ(stored("select KOD_LPU from KARTA where NOM = 8").toLongLong(), 2);
        gui_test::click(card.Button2);  // closing warns about the rest
    });
}

TEST_F(CardTest, AFailedSaveKeepsEveryChangeAndARetryStoresThem)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // The refusal depends on the row: only an update that sets the phone to 000 fails. Changing
    // the phone is therefore enough for the retry to pass, with the trigger still in place.
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "KARTA", "update", "the phone is refused",
                               "new.FONE = '000'");
    RecordedErrors errors;
    editPatient(7, [&](TForm7& card) {
        // The changes span two tables on purpose. The benefit is acceptable in itself, so its
        // absence after the failed save shows that the tables are saved together or not at all.
        gui_test::click(card.BitBtn4);
        dmV->IBQuery23.fieldByName("N_KATLGOT").setAsInteger(2);
        dmV->IBQuery23.fieldByName("DAT_LGOT").setAsDate(QDate(2012, 3, 4));
        setPatientField("NOM_POL", "999");
        setPatientField("FONE", "000");
        gui_test::click(card.Button5);
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains("the phone is refused"));
        // Nothing reached the database; the card still holds it all.
        EXPECT_EQ(stored("select count(*) from KAT_LGOT where NOM = 7").toLongLong(), 1);
        // The refused update carried the 999 as well, so the table still has the seeded 123.
        EXPECT_EQ(stored("select NOM_POL from KARTA where NOM = 7").toString(), "123");
        // The failed save must not mark the rows as written, or the retry would have nothing to
        // send.
        EXPECT_TRUE(dmV->IBQuery23.updatesPending());
        EXPECT_EQ(patient().fieldByName("NOM_POL").asString(), "999");

        setPatientField("FONE", "111");
        gui_test::click(card.Button5);
        // Still the one error from the first attempt, so the retry raised none.
        EXPECT_EQ(errors.messages.size(), 1);
        gui_test::click(card.Button2);
    });
    // The seeded benefit and the one added in the script, stored once although it was sent twice.
    EXPECT_EQ(stored("select count(*) from KAT_LGOT where NOM = 7").toLongLong(), 2);
    EXPECT_EQ(stored("select NOM_POL from KARTA where NOM = 7").toString(), "999");
    EXPECT_EQ(stored("select FONE from KARTA where NOM = 7").toString(), "111");
}

// A character Windows-1251 has not is refused naming the field as the card
// captions it; a letter typed decomposed (и and a combining breve) is
// composed and stored.
TEST_F(CardTest, ACharacterWindows1251HasNotIsRefusedNamingTheFieldAndADecomposedLetterIsStored)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // Gives IBQuery43 a visit to edit; the third field below belongs to it and not to the patient.
    exec("insert into HIST_BOL (NOM, DATE_POS) values (7, '2011-02-01')");
    RecordedErrors errors;
    editPatient(7, [&](TForm7& card) {
        openWith(dmV->IBQuery43, "nom", 7);
        const struct {
            db::Query* dataset;
            const char* field;
            const char* caption;
        } fields[] = {
            {&dmV->IBQuery1, "ADRES", "«Улица, дом, кв.»"},
            {&dmV->IBQuery1, "PRIMEC", "«Примечания»"},
            {&dmV->IBQuery43, "MESTO_LECH", "«Место проведения лечения»"},
        };
        // The fields are spoiled one after another, each repaired before the next. With two bad
        // values at once the error could name either field, and the check of the caption would
        // mean little.
        for (const auto& f : fields) {
            SCOPED_TRACE(f.field);
            f.dataset->edit();
            f.dataset->fieldByName(f.field).setAsString(QStringLiteral("Мира ✓"));
            gui_test::click(card.Button5);
            ASSERT_EQ(errors.messages.size(), 1);
            EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(f.caption))) << errors.messages[0].toStdString();
            EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("«✓»")));
            errors.messages.clear();
            // Replaces the refused text with a plain one. It is not saved here: the save in the
            // next round, or the one after the loop, stores it.
            f.dataset->edit();
            f.dataset->fieldByName(f.field).setAsString(QStringLiteral("Мира"));
        }
        // Seven code units, the last being the combining breve U+0306. Composing joins и and the
        // breve into й, which Windows-1251 has, so the six letters of Сергей are stored.
        setPatientField("IMJA", QStringLiteral("Сергеи\u0306"));
        gui_test::click(card.Button5);
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        gui_test::click(card.Button2);
    });
    EXPECT_EQ(stored("select IMJA from KARTA where NOM = 7").toString(), QStringLiteral("Сергей"));
    EXPECT_EQ(stored("select ADRES from KARTA where NOM = 7").toString(), QStringLiteral("Мира"));
    EXPECT_EQ(stored("select MESTO_LECH from HIST_BOL where NOM = 7").toString(), QStringLiteral("Мира"));
}

TEST_F(CardTest, AChangedVisitEndDateBecomesTheDiagnosesRefinementDate)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // A second diagnosis beside the one from addCompletePatient, which is why the count of refined
    // rows is expected to be 2.
    exec("insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (7, 1, '0')");
    // The visit already has an end date. The zero count after the first save thus shows that a
    // change of the date is what counts, not its presence.
    exec("insert into HIST_BOL (NOM, DATE_POS, DATE_VIP) values (7, '2011-02-01', '2011-03-01')");
    const auto refined = [this] {
        return stored("select count(*) from DIAG_PACIEN where NOM = 7 and DAT_UT_DIAG = '2012-04-05'").toLongLong();
    };
    editPatient(7, [&](TForm7& card) {
        openWith(dmV->IBQuery43, "nom", 7);
        db::Query& visits = dmV->IBQuery43;
        // A visit saved with its end date untouched changes no diagnosis.
        visits.edit();
        visits.fieldByName("MESTO_LECH").setAsString("стационар");
        gui_test::click(card.Button5);
        EXPECT_EQ(stored("select count(*) from DIAG_PACIEN where NOM = 7 and DAT_UT_DIAG is not null").toLongLong(), 0);

        visits.edit();
        visits.fieldByName("DATE_VIP").setAsDate(QDate(2012, 4, 5));
        // The change of tab saves as Button5 does, so this covers the other way to reach the
        // refinement.
        card.PageControl1->setCurrentIndex(Diagnosis);
        EXPECT_EQ(refined(), 2);
        // The diagnoses were read again and show the date.
        EXPECT_EQ(dmV->IBQuery34.fieldByName("DAT_UT_DIAG").asDate(), QDate(2012, 4, 5));
        gui_test::click(card.Button2);
    });
}

// The diagnosis row is written after the refinement dates: it writes only
// what the user changed in it, so both changes are kept.
TEST_F(CardTest, ADiagnosisEditSavedWithAChangedVisitEndDateKeepsBoth)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // No end date yet, so the one entered below is a change and sets off the refinement.
    exec("insert into HIST_BOL (NOM, DATE_POS) values (7, '2011-02-01')");
    editPatient(7, [&](TForm7& card) {
        openWith(dmV->IBQuery43, "nom", 7);
        db::Query& diagnoses = dmV->IBQuery34;
        // Left pending together with the visit, so that one save has to write the user's text and
        // the derived date to the same diagnosis row.
        diagnoses.edit();
        diagnoses.fieldByName("DOPOLN").setAsString("впервые выявленный");
        dmV->IBQuery43.edit();
        dmV->IBQuery43.fieldByName("DATE_VIP").setAsDate(QDate(2012, 4, 5));
        gui_test::click(card.Button5);
        gui_test::click(card.Button2);
    });
    // Joined into one value because in SQL a null makes the whole concatenation null: losing
    // either change fails the comparison.
    EXPECT_EQ(committed("select DOPOLN || ' ' || DAT_UT_DIAG from DIAG_PACIEN where NOM = 7"),
              QStringLiteral("впервые выявленный 2012-04-05"));
}

TEST_F(CardTest, EpidemiologicalEditsAreSavedWhicheverTabIsActive)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    editPatient(7, [&](TForm7& card) {
        card.PageControl1->setCurrentIndex(Epidemiology);
        openWith(dmV->IBQuery76, "nom", 7);
        dmV->IBQuery76.append();
        dmV->IBQuery76.fieldByName("MESTO_REG").setAsString("Бердск");
        // The entry was appended but not posted on the epidemiological tab; leaving for another
        // tab has to complete and store it.
        card.PageControl1->setCurrentIndex(Diagnosis);
        EXPECT_EQ(stored("select count(*) from EPID_UCHET where NOM = 7 and MESTO_REG = 'Бердск'").toLongLong(), 1);
        gui_test::click(card.Button2);
    });
}

TEST_F(CardTest, NamesAreCapitalisedWhenANameOrTheIdentifierIsLeft)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    editPatient(7, [&](TForm7& card) {
        // Real focus and typing are used because the capitals are applied when the box is left;
        // setting the field on the dataset would not set that off.
        gui_test::focus(card.DBEdit12);
        card.DBEdit12->selectAll();
        gui_test::typeText(card.DBEdit12, "иванов");
        gui_test::leave(card.DBEdit12);
        EXPECT_EQ(patient().fieldByName("FAM").asString(), "Иванов");

        // Set past the box, so no name box is left with this value. That it becomes Иван is owed
        // to leaving the identifier below, which itself keeps its lower-case letters.
        setPatientField("IMJA", "ИВАН");
        gui_test::focus(card.DBEdit_UID);
        card.DBEdit_UID->selectAll();
        gui_test::typeText(card.DBEdit_UID, "аб-1");
        gui_test::leave(card.DBEdit_UID);
        EXPECT_EQ(patient().fieldByName("IMJA").asString(), "Иван");
        EXPECT_EQ(patient().fieldByName("UID").asString(), "аб-1");
        gui_test::click(card.Button2);
    });
    EXPECT_EQ(stored("select FAM || ' ' || IMJA from KARTA where NOM = 7").toString(), "Иванов Иван");
}

TEST_F(CardTest, TheCategorySwapsTheWorkFieldsForTheNotWorkingField)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    // Filled before the card opens, so that the nulls expected after the switch show the fields
    // being cleared and not just hidden.
    exec("update KARTA set COD_VR = 1, MES_R = 'завод', DOLG = 'токарь' where NOM = 7");
    editPatient(7, [&](TForm7& card) {
        EXPECT_EQ(card.DoctorLabel->text(), "Врач   Петров Петр Петрович");
        EXPECT_TRUE(card.DBEdit_MES_R->isVisible());
        EXPECT_FALSE(card.DBComboBoxEh_KAT_NERAB->isVisible());

        // Key 2 stands for the not working category here and key 1 for the working one. In Qt
        // isVisible() is false while a parent is hidden, so these checks need the card shown with
        // these fields' page in front.
        card.DBLookupComboboxEh5->setKeyValue(2);
        EXPECT_TRUE(patient().fieldByName("MES_R").isNull());
        EXPECT_TRUE(patient().fieldByName("DOLG").isNull());
        EXPECT_TRUE(card.DBComboBoxEh_KAT_NERAB->isVisible());
        EXPECT_FALSE(card.DBEdit_MES_R->isVisible());
        EXPECT_FALSE(card.LabelDolg->isVisible());

        // Gives the field a value first; otherwise the null check after switching back would hold
        // without any clearing.
        setPatientField("KAT_NERAB", "студент");
        card.DBLookupComboboxEh5->setKeyValue(1);
        EXPECT_TRUE(patient().fieldByName("KAT_NERAB").isNull());
        EXPECT_TRUE(card.DBEdit_DOLG->isVisible());
        EXPECT_FALSE(card.LabelKatNerab->isVisible());
        gui_test::click(card.Button2);
    });
}

TEST_F(CardTest, BodySurfaceFollowsHeightAndWeight)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    editPatient(7, [&](TForm7& card) {
        card.PageControl1->setCurrentIndex(Diagnosis);
        // Height goes first, then weight. The surface is computed as a box is left, so the value
        // checked is the one from leaving the second box, when both numbers are in.
        for (auto [box, text] : {std::pair{card.DBEdit_ROST, "170"}, std::pair{card.DBEdit23, "70"}}) {
            gui_test::focus(box);
            box->selectAll();
            gui_test::typeText(box, text);
            gui_test::leave(box);
        }
        // The tolerance of 1e-9 demands 1.818 to the third decimal, so the stored value is
        // rounded. The label shows two decimals with a comma, hence 1,82.
        EXPECT_NEAR(patient().fieldByName("PL_TELA").asFloat(), 1.818, 1e-9);
        EXPECT_EQ(card.DBText_PL_TELA->text(), "1,82");

        // Without a height the stored surface stays.
        setPatientField("ROST", 0);
        // Leaving the weight box calls for the computation again, now with a height of 0; the
        // earlier 1.818 has to survive it.
        gui_test::focus(card.DBEdit23);
        gui_test::leave(card.DBEdit23);
        EXPECT_NEAR(patient().fieldByName("PL_TELA").asFloat(), 1.818, 1e-9);
        gui_test::click(card.Button2);
    });
}

TEST_F(CardTest, BenefitCategoriesAreAddedAndDeletedWithTheCard)
{
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
    exec("insert into KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) values (7, 2, '2015-06-01')");
    editPatient(7, [&](TForm7& card) {
        db::Query& benefits = dmV->IBQuery23;
        ASSERT_EQ(benefits.recordCount(), 2);
        // The card's order puts 2015 first, so the cursor stands on the row inserted above and
        // BitBtn5 deletes that one. The deletion reaches the table when Button2 saves and closes.
        benefits.first();
        EXPECT_EQ(benefits.fieldByName("DAT_LGOT").asDate(), QDate(2015, 6, 1));  // newest first
        EXPECT_EQ(benefits.fieldByName("Name_kl").asString(), "региональный");
        gui_test::click(card.BitBtn5);
        gui_test::click(card.Button2);
    });
    EXPECT_EQ(stored("select count(*) from KAT_LGOT where NOM = 7").toLongLong(), 1);
}

}  // namespace
