/*
 * Drives the header and line editor Form17 through its widgets and then compares the screen, the
 * shared queries and the database. A test puts the kind, 0 or 1, into PrizRek, lets
 * prescriptions::createHeader() insert a row and leave its key in CurRNakl, and then shows the
 * form, which works on that key. Form, helpers and tests use the same dm queries: IBQuery32 for
 * the header, IBQuery13 for its lines, IBQuery33 for the drugs on offer. A helper that moves a
 * cursor therefore moves it for the form too. Reads through committed() see only what is
 * committed, while column() also sees changes that are merely applied.
 */
#include "support/register/clinical_fixture.h"

#include "platform/db/trace.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/prescription_editor.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace {

class PrescriptionTest : public ClinicalTest {
protected:
    void SetUp() override
    {
        ClinicalTest::SetUp();
        openPatient();
    }

    // A new header of the kind, then the editor on it.
    void openEditorOnNewHeader(int32_t kind)
    {
        PrizRek = kind;
        // A failed ASSERT returns from this helper alone: the editor stays unopened and the
        // calling test runs on.
        ASSERT_TRUE(prescriptions::createHeader());
        openEditor();
    }

    // Opens the form on whatever header CurRNakl names, 0 standing for none. Closing the form sets
    // Form17 back to null, so tests read the pointer to learn whether it closed.
    void openEditor()
    {
        Form17 = new TForm17;
        Form17->show();
    }

    // Walks the form's own query and leaves it at its end. addDrug() locates its row itself, so
    // the two can be called in either order.
    QStringList drugList()
    {
        QStringList names;
        db::Query& drugs = dm->IBQuery33;
        for (drugs.first(); !drugs.eof(); drugs.next())
            names << drugs.fieldByName("NAME").asString();
        return names;
    }

    // Each line as name=quantity in the query's current order, so sorting and deletion both show.
    // A quantity not yet entered leaves nothing after the sign, and 1.5 reads as "1,50". The
    // cursor ends behind the last line, so a test that acts on a certain line has to move back to
    // it first.
    QStringList lines()
    {
        QStringList names;
        db::Query& q = dm->IBQuery13;
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName("NAME").asString() + '=' + q.fieldByName("KOL_VID_UP").asString();
        return names;
    }

    // Chooses the category of that name in "по ЛЬГОТЕ", as the user does.
    void chooseCategory(const QString& name)
    {
        ui::TDBLookupComboboxEh* box = Form17->RxDBLookupCombo3;
        const int index = box->findText(name);
        // findText() gives -1 for an unknown name. Index 0 is refused as well, so the name has to
        // stand after the first entry of the box.
        ASSERT_GT(index, 0) << name.toStdString();
        gui_test::chooseItem(box, index);
    }

    // The button adds the drug under the cursor of IBQuery33, so the row is located before the
    // click.
    void addDrug(const QString& name)
    {
        ASSERT_TRUE(dm->IBQuery33.locate("NAME", {name}));
        gui_test::click(Form17->BitBtn1);
    }

    void setQuantities(const QList<double>& quantities)
    {
        db::Query& q = dm->IBQuery13;
        q.first();
        for (double quantity : quantities) {
            q.edit();
            q.fieldByName("KOL_VID_UP").setAsFloat(quantity);
            q.post();
            q.next();
        }
    }

    // The column of the current header as committed, so an edit that is only pending or applied
    // does not show. The column name goes into the text because SQL takes no parameter in its
    // place.
    QString headerValue(const char* field)
    {
        return committed(
            QStringLiteral("select %1 from RAS_NAKL where N_RNAKL = %2").arg(QLatin1String(field)).arg(CurRNakl));
    }

    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also depend
    // on its parents being shown.
    static bool visible(QWidget* w) { return !w->isHidden(); }
};

// A new header: dated today, issued by the alphabetically first
// institution, without a category, of the kind asked for, committed, its
// values bound to the statement.
TEST_F(PrescriptionTest, NewHeaderIsInsertedWithItsDefaults)
{
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        PrizRek = kind;
        std::vector<db::TraceEntry> statements;
        // The previous hook is put back right after the call, before an ASSERT can leave the test,
        // because the lambda refers to a vector that lives for this pass only.
        const db::TraceHook previous =
            db::setTraceHook([&statements](const db::TraceEntry& entry) { statements.push_back(entry); });
        const int32_t before = CurRNakl;
        const bool created = prescriptions::createHeader();
        db::setTraceHook(previous);
        ASSERT_TRUE(created);
        EXPECT_NE(CurRNakl, before);
        EXPECT_EQ(headerValue("NOM"), "1");
        EXPECT_EQ(headerValue("DAT_NAKL"), QDate::currentDate().toString("dd.MM.yyyy"));
        EXPECT_EQ(headerValue("KOD_LPU"), "5");
        EXPECT_EQ(headerValue("N_KATLGOT"), "");
        EXPECT_EQ(headerValue("PRIZ_REK"), QString::number(kind));

        const auto insert = std::find_if(statements.begin(), statements.end(), [](const db::TraceEntry& e) {
            return e.sql.startsWith("insert into RAS_NAKL");
        });
        ASSERT_NE(insert, statements.end());
        // The key must travel as a parameter, so its digits may not appear in the statement's
        // text.
        EXPECT_FALSE(insert->sql.contains(QString::number(CurRNakl)));
        QStringList bound;
        for (const auto& [name, value] : insert->params)
            bound << name.toLower();
        // The order of the parameters counts as well as their names; only upper and lower case are
        // evened out.
        EXPECT_EQ(bound, (QStringList{"n_rnakl", "dat_nakl", "nom", "n_katlgot", "kod_lpu", "priz_rek"}));
    }
}

TEST_F(PrescriptionTest, PatientWithoutBenefitCategoryGetsNoHeader)
{
    exec("delete from KAT_LGOT");
    // The delete went past the query, so it is opened again to drop the category it had already
    // read.
    openWith(dm->IBQuery23, "nom", 1);
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    EXPECT_FALSE(prescriptions::createHeader());
    EXPECT_EQ(messages.texts(), QStringList{"Не указана категория льготника."});
    EXPECT_EQ(column("select count(*) from RAS_NAKL"), QStringList{"0"});
}

// The kind comes from the argument and not from the row: the same header, stored with PRIZ_REK
// '0', is checked as both kinds. The list's order matters because closing the editor shows the
// messages in it.
TEST_F(PrescriptionTest, CloseChecksOfEachKindInTheirOrder)
{
    exec("insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK) values (900, 1, '0')");
    openWith(dm->IBQuery32, "n_rnakl", 900);
    EXPECT_EQ(prescriptions::missingFields(dm->IBQuery32, 0),
              (QStringList{"Не заполнено поле \"по ЛЬГОТЕ\".", "Не заполнено поле \"Дата рецепта\".",
                           "Не заполнено поле \"Леч.учреждение рецепта\"."}));
    EXPECT_EQ(prescriptions::missingFields(dm->IBQuery32, 1),
              (QStringList{"Не заполнено поле \"по ЛЬГОТЕ\".", "Не заполнено поле \"Дата начала леч.\".",
                           "Не заполнено поле \"Дата оконч. леч.\".", "Не заполнено поле \"Дата рекомендации\".",
                           "Не заполнено поле \"Леч.учреждение\"."}));

    // A category of 0 counts as not filled, just like null. DAT_K is left out on purpose of the
    // comparison: kind 0 does not ask for it, so it misses only the category, while kind 1 misses
    // the category and the end date.
    exec("update RAS_NAKL set N_KATLGOT = 0, DAT_NAKL = '2024-03-01', KOD_LPU = 2, DAT_N = '2024-03-01' "
         "where N_RNAKL = 900");
    openWith(dm->IBQuery32, "n_rnakl", 900);
    EXPECT_EQ(prescriptions::missingFields(dm->IBQuery32, 0), QStringList{"Не заполнено поле \"по ЛЬГОТЕ\"."});
    EXPECT_EQ(prescriptions::missingFields(dm->IBQuery32, 1),
              (QStringList{"Не заполнено поле \"по ЛЬГОТЕ\".", "Не заполнено поле \"Дата оконч. леч.\"."}));
}

TEST_F(PrescriptionTest, EditorOfAPrescriptionListsEveryReleaseFormUntilACategoryIsChosen)
{
    openEditorOnNewHeader(0);
    EXPECT_EQ(Form17->Label1->text(), "РЕЦЕПТ");
    EXPECT_EQ(Form17->windowTitle(), "Формирование рецепта для Иванов Иван Иванович");
    EXPECT_TRUE(visible(Form17->DBEdit1));
    EXPECT_TRUE(visible(Form17->Label3));
    EXPECT_FALSE(visible(Form17->DBDateEdit2));
    EXPECT_FALSE(visible(Form17->RxDBLookupCombo2));
    EXPECT_EQ(UgPrefix, "");
    // A form in two matching groups is listed once per group.
    EXPECT_EQ(drugList(), (QStringList{"Зидовудин капс.", "Ламивудин табл.", "Рибавирин капс.", "Рибавирин капс."}));
    QStringList doctors;
    for (int i = 0; i < Form17->DBComboBoxEh1->count(); ++i)
        doctors << Form17->DBComboBoxEh1->itemText(i);
    EXPECT_EQ(doctors, (QStringList{"Андреева А.Л.", "Петров П.С."}));

    // The category's name is cut to its first six characters, "Федеральный" to "Федера", and the
    // list keeps the forms whose group starts with them. Four rows become two, and "Рибавирин
    // капс." is left with one matching group instead of two.
    chooseCategory("Федеральный");
    EXPECT_EQ(UgPrefix, "Федера");
    EXPECT_EQ(drugList(), (QStringList{"Ламивудин табл.", "Рибавирин капс."}));
    // A name shorter than six characters filters by the whole name.
    chooseCategory("ВИЧ");
    EXPECT_EQ(UgPrefix, "ВИЧ");
    EXPECT_EQ(drugList(), QStringList{"Зидовудин капс."});
}

TEST_F(PrescriptionTest, EditorOfARecommendationShowsTheTreatmentFields)
{
    openEditorOnNewHeader(1);
    EXPECT_EQ(Form17->Label1->text(), "РЕКОМЕНДОВАНО");
    EXPECT_EQ(Form17->windowTitle(), "Формирование рекомендации для Иванов Иван Иванович");
    EXPECT_FALSE(visible(Form17->DBEdit1));
    EXPECT_FALSE(visible(Form17->Label2));
    // The element type is spelled out because the widgets are of different classes, from which a
    // plain braced list could deduce no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{Form17->Label8, Form17->DBDateEdit2, Form17->Label9,
                                                      Form17->DBDateEdit3, Form17->Label10, Form17->RxDBLookupCombo2})
        EXPECT_TRUE(visible(w)) << w->objectName().toStdString();
}

TEST_F(PrescriptionTest, LinesAreAddedRemovedAndSummed)
{
    openEditorOnNewHeader(0);
    gui_test::ScriptedMessages messages;
    gui_test::click(Form17->BitBtn4);  // nothing to remove: no question
    EXPECT_TRUE(messages.shown.empty());

    addDrug("Ламивудин табл.");
    addDrug("Ламивудин табл.");
    addDrug("Зидовудин капс.");
    // Adding the same drug twice makes two lines; they are not merged into one.
    EXPECT_EQ(lines(), (QStringList{"Ламивудин табл.=", "Ламивудин табл.=", "Зидовудин капс.="}));
    // Each added line is committed at once, without a save.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from RASHOD where N_RNAKL = %1").arg(CurRNakl)), "3");
    setQuantities({2, 1.5, 3});
    // 2 + 1.5 + 3 = 6.5, shown with a decimal comma.
    EXPECT_EQ(Form17->DBGridEh4->footerText(1), "6,5");

    // The first click is answered No and must keep all three lines; the second is answered OK and
    // removes one.
    messages.answer(ui::MsgResult::No).answer(ui::MsgResult::OK);
    // setQuantities() left the cursor behind the first line. Moving it back makes the line with
    // quantity 2 the one deleted, which leaves 1,50 and 3,00.
    dm->IBQuery13.first();
    gui_test::click(Form17->BitBtn4);
    EXPECT_EQ(dm->IBQuery13.recordCount(), 3);
    gui_test::click(Form17->BitBtn4);
    EXPECT_EQ(messages.texts(), (QStringList{"Вы уверены?", "Вы уверены?"}));
    EXPECT_EQ(messages.shown.back().buttons, ui::mbOK | ui::mbNo);
    EXPECT_EQ(lines(), (QStringList{"Ламивудин табл.=1,50", "Зидовудин капс.=3,00"}));
    // Applied, not yet committed.
    EXPECT_EQ(column(QStringLiteral("select count(*) from RASHOD where N_RNAKL = %1").arg(CurRNakl)), QStringList{"2"});
    EXPECT_EQ(committed(QStringLiteral("select count(*) from RASHOD where N_RNAKL = %1").arg(CurRNakl)), "3");
}

TEST_F(PrescriptionTest, LinesFollowTheSortMarkers)
{
    openEditorOnNewHeader(0);
    addDrug("Рибавирин капс.");
    addDrug("Ламивудин табл.");
    addDrug("Зидовудин капс.");
    // The first click on the title sorts by name upwards, reversing the order in which the lines
    // were added; the second click sorts downwards.
    gui_test::clickTitle(Form17->DBGridEh4, 0);
    EXPECT_EQ(lines(), (QStringList{"Зидовудин капс.=", "Ламивудин табл.=", "Рибавирин капс.="}));
    gui_test::clickTitle(Form17->DBGridEh4, 0);
    EXPECT_EQ(lines(), (QStringList{"Рибавирин капс.=", "Ламивудин табл.=", "Зидовудин капс.="}));
}

TEST_F(PrescriptionTest, SaveStoresAndReportsAnEmptyListOrAMissingQuantity)
{
    openEditorOnNewHeader(0);
    gui_test::ScriptedMessages messages;
    // Two answers for three saves: the first reports the empty list, the second the missing
    // quantities, and the third, with everything filled in, must be silent.
    messages.answer(ui::MsgResult::OK).answer(ui::MsgResult::OK);
    dm->IBQuery32.edit();
    dm->IBQuery32.fieldByName("NOM_NAKL").setAsString("000123");
    gui_test::click(Form17->BitBtn7);
    // The message about the empty list does not hold up the save: the number is already committed.
    EXPECT_EQ(headerValue("NOM_NAKL"), "000123");

    addDrug("Ламивудин табл.");
    addDrug("Зидовудин капс.");
    gui_test::click(Form17->BitBtn7);
    setQuantities({2, 1});
    gui_test::click(Form17->BitBtn7);
    EXPECT_EQ(messages.texts(), (QStringList{"Список для рецепта пуст", "Не указано количество!"}));
    EXPECT_EQ(committed(QStringLiteral("select sum(KOL_VID_UP) from RASHOD where N_RNAKL = %1").arg(CurRNakl)), "3,00");
}

TEST_F(PrescriptionTest, FailedSaveIsShownAndKeepsTheChanges)
{
    // Only an update that sets NOM_NAKL to 'ERR' is refused, so inserting the header below still
    // works and the failure comes at the save.
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "RAS_NAKL", "update", "Сохранение запрещено",
                               "new.NOM_NAKL = 'ERR'");
    openEditorOnNewHeader(0);
    dm->IBQuery32.edit();
    dm->IBQuery32.fieldByName("NOM_NAKL").setAsString("ERR");
    gui_test::RecordedErrors errors;
    gui_test::click(Form17->BitBtn7);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.front().contains("Сохранение запрещено"));
    // The refused change stays pending with the typed value, so the user loses nothing by the
    // failure.
    EXPECT_TRUE(dm->IBQuery32.updatesPending());
    EXPECT_EQ(dm->IBQuery32.fieldByName("NOM_NAKL").asString(), "ERR");
}

TEST_F(PrescriptionTest, ClosingIsRefusedUntilTheRequiredFieldsAreFilled)
{
    openEditorOnNewHeader(1);
    gui_test::ScriptedMessages messages;
    // One answer for each missing field, as each has its own message. A header of kind 1 is
    // checked for five fields, but createHeader() has already filled the date of the
    // recommendation and the institution, so three are left.
    for (int i = 0; i < 3; ++i)
        messages.answer(ui::MsgResult::OK);
    Form17->reject();
    EXPECT_EQ(messages.texts(),
              (QStringList{"Не заполнено поле \"по ЛЬГОТЕ\".", "Не заполнено поле \"Дата начала леч.\".",
                           "Не заполнено поле \"Дата оконч. леч.\"."}));
    // An ASSERT, because the lines below go through the pointer.
    ASSERT_NE(Form17, nullptr);
    EXPECT_TRUE(Form17->isVisible());

    chooseCategory("Федеральный");
    dm->IBQuery32.edit();
    dm->IBQuery32.fieldByName("DAT_N").setAsDate(QDate(2024, 3, 1));
    dm->IBQuery32.fieldByName("DAT_K").setAsDate(QDate(2024, 6, 1));
    // With the category and both dates present the same call closes the form, and the edits made
    // just before are committed without a click on save.
    Form17->reject();
    EXPECT_EQ(Form17, nullptr);
    EXPECT_EQ(headerValue("N_KATLGOT"), "1");
    EXPECT_EQ(headerValue("DAT_K"), "01.06.2024");
    EXPECT_FALSE(dm->IBQuery13.active());
    EXPECT_TRUE(dm->IBQuery4.active());
}

TEST_F(PrescriptionTest, DeletingTheHeaderInTheEditorDeletesItsLinesAndCloses)
{
    openEditorOnNewHeader(0);
    addDrug("Ламивудин табл.");
    // Kept aside so that the counts below ask for the deleted header whatever CurRNakl holds by
    // then.
    const int32_t header = CurRNakl;
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::click(Form17->BitBtn6);
    EXPECT_EQ(Form17, nullptr);
    EXPECT_EQ(committed(QStringLiteral("select count(*) from RAS_NAKL where N_RNAKL = %1").arg(header)), "0");
    EXPECT_EQ(committed(QStringLiteral("select count(*) from RASHOD where N_RNAKL = %1").arg(header)), "0");
}

// Another header inside the editor: the current one is deleted with its
// lines, or kept only when it passes the close checks.
TEST_F(PrescriptionTest, NewHeaderInTheEditorNeverLeavesAHeaderWithoutCategory)
{
    openEditorOnNewHeader(0);
    addDrug("Ламивудин табл.");
    const int32_t first = CurRNakl;
    gui_test::ScriptedMessages messages;
    // No to deleting means keeping the header, which then has to pass the close checks. It has no
    // category, so the second message appears and no new header is made.
    messages.answer(ui::MsgResult::No).answer(ui::MsgResult::OK);
    gui_test::click(Form17->BitBtn2);
    EXPECT_EQ(messages.texts(), (QStringList{"Удалить текущий рецепт?", "Не заполнено поле \"по ЛЬГОТЕ\"."}));
    EXPECT_EQ(CurRNakl, first);
    EXPECT_EQ(column("select count(*) from RAS_NAKL"), QStringList{"1"});

    messages.answer(ui::MsgResult::Yes);
    gui_test::click(Form17->BitBtn2);
    EXPECT_NE(CurRNakl, first);
    // list() joins the keys of all headers, so equality with the one key also proves that no other
    // header is left.
    EXPECT_EQ(committed("select list(N_RNAKL) from RAS_NAKL"), QString::number(CurRNakl));
    EXPECT_EQ(committed(QStringLiteral("select count(*) from RASHOD where N_RNAKL = %1").arg(first)), "0");
    EXPECT_EQ(dm->IBQuery32.fieldByName("N_RNAKL").asInteger(), CurRNakl);
    EXPECT_TRUE(dm->IBQuery13.isEmpty());

    // A complete header stays when the user keeps it.
    const int32_t second = CurRNakl;
    chooseCategory("Федеральный");
    // A single answer is enough here: the header now has its category, so no message about a
    // missing field follows.
    messages.answer(ui::MsgResult::No);
    gui_test::click(Form17->BitBtn2);
    EXPECT_NE(CurRNakl, second);
    EXPECT_EQ(committed(QStringLiteral("select N_KATLGOT from RAS_NAKL where N_RNAKL = %1").arg(second)), "1");
    // The new header has no category yet, so the prefix of the one before must not go on filtering
    // its drug list.
    EXPECT_EQ(UgPrefix, "");
}

TEST_F(PrescriptionTest, IncludingFromAnEmptyDrugListAddsNothing)
{
    // Inserted before the editor opens, so that the category box already offers it.
    exec("insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (3, 'Онкология')");
    openEditorOnNewHeader(0);
    chooseCategory("Онкология");  // no accounting group starts with "Онколо"
    ASSERT_TRUE(dm->IBQuery33.isEmpty());
    gui_test::RecordedErrors errors;
    gui_test::click(Form17->BitBtn1);
    emit Form17->DBGridEh2->doubleClicked(QModelIndex());  // the double click on the drug list
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(' ').toStdString();
    EXPECT_TRUE(dm->IBQuery13.isEmpty());
    EXPECT_EQ(column("select count(*) from RASHOD"), QStringList{"0"});
}

TEST_F(PrescriptionTest, EditorWithoutHeaderAddsNothingAndClosesWithoutChecks)
{
    // 0 stands for no header. The form still opens, but it has nothing to attach a line to and
    // nothing to check on closing.
    CurRNakl = 0;
    openEditor();
    EXPECT_TRUE(dm->IBQuery13.isEmpty());
    gui_test::click(Form17->BitBtn1);
    EXPECT_EQ(column("select count(*) from RASHOD"), QStringList{"0"});
    Form17->reject();
    EXPECT_EQ(Form17, nullptr);
}

}  // namespace
