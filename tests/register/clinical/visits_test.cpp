/*
 * Exercises the card's pages of visits, examinations and vaccinations by clicking the form's
 * widgets and reading back its datasets and the database. The form, the data module, the picking
 * book and values such as MenuMode and OtdName are globals, so the tests and the code they drive
 * meet in the same objects. A test that changes rows by SQL has to call the page's Show method
 * afterwards, or the form goes on with what it read before. Answers to messages and dialogs are
 * queued before the click that raises them. Results are checked in up to three places: the
 * dataset, the database as the card's transaction sees it, and the committed rows.
 */
#include "support/register/clinical_fixture.h"

#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "refbooks/universal_book.h"
#include "register/card_roles.h"
#include "register/diagnosis_text.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"

#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace {

// The card's visits, examinations and vaccinations of patient 1, who has
// one visit (NOM_H 1, from 01.03.2024) with the features "ВИЧ-инфекция"
// and "Цирроз печени", and a sick leave from 01.03 to 15.03.2024 counted 15.
class VisitsTest : public ClinicalTest {
protected:
    void SetUp() override
    {
        ClinicalTest::SetUp();
        // The insert into HIST_BOL gives no NOM_H. The PRIZ_BOL rows after it, and many conditions
        // in the tests, count on the database numbering this first visit 1.
        for (const char* sql : {
                 "insert into SP_REGIM (N_REG, NAME) values (1, 'амбулаторный')",
                 "insert into SP_RESULT (COD_RES, NAME) values (1, 'лечение продолжено')",
                 "insert into SP_ISHOD (COD_ISH, NAME) values (1, 'улучшение')",
                 "insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (1, 'ВИЧ-инфекция', '0')",
                 "insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (2, 'Цирроз печени', '0')",
                 "insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (3, 'Гепатит C', '0')",
                 "insert into SP_SHEMA_LECH (N_SLECH, NAME, VIB) values (1, 'Схема А', '0')",
                 "insert into SP_SHEMA_LECH (N_SLECH, NAME, VIB) values (2, 'Схема Б', '0')",
                 "insert into SP_REKOM (N_REKOM, NAME, N_PP, VIB) values (1, 'Диета.', 1, '0')",
                 "insert into SP_REKOM (N_REKOM, NAME, N_PP, VIB) values (2, 'Явка через месяц.', 2, '0')",
                 "insert into SHABL_OSMOTR (N_SH, NAME, TEXT, VIB) values (1, 'Первичный', 'Жалоб нет.', '0')",
                 "insert into SP_PROFILAKTIKA_INF (N_PROFIL, NAME) values (1, 'Грипп')",
                 "insert into HIST_BOL (NOM, DATE_POS, BLIST_NACH, BLIST_END, BLIST_DLIT) "
                 "values (1, '2024-03-01', '2024-03-01', '2024-03-15', 15)",
                 "insert into PRIZ_BOL (NOM, NOM_H, N_PRBOL) values (1, 1, 1)",
                 "insert into PRIZ_BOL (NOM, NOM_H, N_PRBOL) values (1, 1, 2)",
             })
            exec(QString::fromUtf8(sql));
        // The rows above must be in place before the patient is opened and the page reads its
        // lists. The Show method is called directly because the window itself is not shown here.
        openPatient();
        Form7 = new TForm7;
        Form7->TabSheet5Show();
    }

    // Undoes SetUp in reverse: the form was made last and goes first, while everything the base
    // class prepared still stands.
    void TearDown() override
    {
        delete Form7;  // with the consilium dialog it made
        Form7 = nullptr;
        ClinicalTest::TearDown();
    }

    // These return references to the datasets the form itself works on, so an edit made through
    // them is an edit of the card: IBQuery43 holds the rows of HIST_BOL, IBQuery29 those of
    // OSMOTR.
    db::Query& visits() { return dm->IBQuery43; }
    db::Query& exams() { return dm->IBQuery29; }

    // Sets the dates in the current visit's fields without going through the date boxes. A null
    // QDate is stored as NULL, which is how the cases with no start or no end are made.
    void setVisitDates(const QDate& start, const QDate& end)
    {
        visits().edit();
        for (const auto& [field, date] : {std::pair{"BLIST_NACH", start}, std::pair{"BLIST_END", end}}) {
            if (date.isNull())
                visits().fieldByName(field).clear();
            else
                visits().fieldByName(field).setAsDate(date);
        }
        visits().post();
    }

    void addExam(const char* date, const char* text)
    {
        // A null pointer becomes the bare word null, a date is put in quotes. N_OSM is left to the
        // database, so the order of the calls decides the order of the keys.
        exec(QStringLiteral("insert into OSMOTR (NOM, DAT_OSM, TEXT) values (1, %1, '%2')")
                 .arg(date ? QStringLiteral("'%1'").arg(date) : QStringLiteral("null"), QString::fromUtf8(text)));
    }
};

TEST_F(VisitsTest, SickLeaveCountsTheDaysOfTheLeave)
{
    // Both ends count: 27.02 to 02.03.2024 is 27, 28 and 29 February and 1 and 2 March, 5 days. An
    // end one day before the start would come to 0, but the count is emptied and the user is told
    // why. With a date missing it is emptied silently.
    const struct {
        const char* name;
        QDate start;
        QDate end;
        std::optional<int> days;
        bool explained;
    } cases[] = {
        {"same day", QDate(2024, 3, 10), QDate(2024, 3, 10), 1, false},
        {"three days", QDate(2024, 3, 1), QDate(2024, 3, 3), 3, false},
        {"across a month end", QDate(2024, 2, 27), QDate(2024, 3, 2), 5, false},
        {"end before start", QDate(2024, 3, 5), QDate(2024, 3, 4), std::nullopt, true},
        {"no end", QDate(2024, 3, 5), QDate(), std::nullopt, false},
        {"no start", QDate(), QDate(2024, 3, 4), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one visit, so each starts with the count the one before left. "End
        // before start" follows a count of 5 and thereby shows that an old number is cleared.
        setVisitDates(c.start, c.end);
        gui_test::ScriptedMessages messages;
        if (c.explained)
            messages.answer(ui::MsgResult::OK);
        Form7->DBDateEdit2Exit();
        const db::Field& days = visits().fieldByName("BLIST_DLIT");
        // NULL is compared as nullopt, so a stored 0 would fail the cases that expect no count.
        EXPECT_EQ(days.isNull() ? std::nullopt : std::optional<int>(int(days.asInteger())), c.days);
        EXPECT_EQ(messages.texts(), c.explained ? QStringList{"Окончание больничного листа раньше его начала: "
                                                              "число дней не подсчитано."}
                                                : QStringList{});
    }
}

// Each inner page of "Обращения" shows the buttons of what it lists: the
// visit dates and their buttons stand on the visits' page only.
TEST_F(VisitsTest, EachInnerPageShowsOnlyTheButtonsOfItsOwnList)
{
    // A Qt widget is visible only when all its parents are, so the form has to be really shown,
    // with the outer page open, before isVisible can tell the inner pages apart.
    Form7->show();
    Form7->setActivePage(2);
    // Searches everything under TabSheet5 by the button's text. A second visible button with the
    // same text would lengthen the list and fail the comparison, which checking the known buttons
    // one by one would miss.
    const auto shownButtons = [](const char* text) {
        QList<QPushButton*> shown;
        for (QPushButton* button : Form7->TabSheet5->findChildren<QPushButton*>())
            if (button->isVisible() && button->text() == QString::fromUtf8(text))
                shown << button;
        return shown;
    };
    Form7->PageControl3->setCurrentWidget(Form7->TabSheet14);
    EXPECT_EQ(shownButtons("Добавить запись"), QList<QPushButton*>{Form7->BitBtn20});
    EXPECT_EQ(shownButtons("Удалить запись"), QList<QPushButton*>{Form7->BitBtn21});
    EXPECT_TRUE(Form7->DBGridEhVisits->isVisible());
    // Both positions are mapped to the form, because x() alone is relative to each widget's own
    // parent and the two could not be compared.
    EXPECT_LT(Form7->DBGridEhVisits->mapTo(Form7, QPoint()).x(), Form7->Panel10->mapTo(Form7, QPoint()).x())
        << "the dates stand on the left of the visit";

    Form7->PageControl3->setCurrentWidget(Form7->TabSheet15);
    EXPECT_EQ(shownButtons("Добавить запись"), QList<QPushButton*>{Form7->BitBtn27});
    EXPECT_EQ(shownButtons("Удалить запись"), QList<QPushButton*>{Form7->BitBtn28});
    EXPECT_FALSE(Form7->DBGridEhVisits->isVisible());
    Form7->hide();
}

TEST_F(VisitsTest, ChangingASickLeaveDateInItsBoxCountsAgain)
{
    // The box alone must store the date and count again, with no exit handler called: 1 to 20
    // March gives 20 in place of 15.
    Form7->DBDateEdit3->setDate(QDate(2024, 3, 20));
    EXPECT_EQ(visits().fieldByName("BLIST_END").asDate(), QDate(2024, 3, 20));
    EXPECT_EQ(visits().fieldByName("BLIST_DLIT").asInteger(), 20);
}

// An end date mistyped a century ahead makes a leave longer than its count
// of days can hold: the date is refused in its box, and the card's other
// edits are saved.
TEST_F(VisitsTest, ASickLeaveTooLongForItsCountIsRefusedWhereItIsTyped)
{
    {
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        Form7->DBDateEdit3->setDate(QDate(2124, 3, 15));
        // The century holds 24 leap days, as 2100 is not a leap year: 36524 days to 01.03.2124, 14
        // more to the 15th and 1 for counting both ends make 36539, above the 32767 a signed
        // 16-bit field can hold.
        EXPECT_EQ(messages.texts(),
                  QStringList{QString("Дата «по» больничного листа не принята: с 01.03.2024 по 15.03.2124 выходит "
                                      "%1 дн., а в поле «дней» помещается не больше 32767. Проверьте даты.")
                                  .arg(QDate(2024, 3, 1).daysTo(QDate(2124, 3, 15)) + 1)});
    }
    // Refusing empties the box, the field and the count together. The former end, 15.03.2024, does
    // not come back.
    EXPECT_TRUE(Form7->DBDateEdit3->date().isNull());
    EXPECT_TRUE(visits().fieldByName("BLIST_END").isNull());
    EXPECT_TRUE(visits().fieldByName("BLIST_DLIT").isNull());

    visits().fieldByName("MESTO_LECH").setAsString("дневной стационар");
    Form7->Button5Click();
    // The dash stands for a NULL end date: the refusal is what was stored, and it did not keep the
    // place of treatment from being saved.
    EXPECT_EQ(committed("select MESTO_LECH || ' ' || coalesce(BLIST_END, '-') from HIST_BOL where NOM_H = 1"),
              "дневной стационар -");
}

// An unchanged count leaves the visit alone, so the card's save has
// nothing of it to store and refines no diagnosis date.
TEST_F(VisitsTest, ShowingTheExaminationsLeavesAnUnchangedVisitUntouched)
{
    Form7->PageControl3->setCurrentWidget(Form7->TabSheet15);
    EXPECT_EQ(visits().state(), db::DataSetState::Browse);
    EXPECT_FALSE(visits().updatesPending());

    // Now the stored 16 disagrees with the dates, which give 15, and opening the examinations
    // corrects it. So the visit was left alone above because the counts were equal, not because
    // nothing was counted.
    exec("update HIST_BOL set BLIST_DLIT = 16 where NOM_H = 1");
    Form7->TabSheet5Show();
    Form7->PageControl3->setCurrentWidget(Form7->TabSheet15);
    EXPECT_EQ(visits().fieldByName("BLIST_DLIT").asInteger(), 15);
}

TEST_F(VisitsTest, ANewExaminationGoesOnFromTheLatestByDate)
{
    // With no earlier examination there is no text to go on from: the new row is empty, yet it is
    // in the table at once.
    gui_test::click(Form7->BitBtn27);
    ASSERT_EQ(exams().recordCount(), 1);
    EXPECT_TRUE(exams().fieldByName("TEXT").asString().isEmpty());
    EXPECT_EQ(column("select count(*) from OSMOTR where NOM = 1"), QStringList{"1"});

    exec("delete from OSMOTR");
    // Keys in the other order than the dates; an undated one is the oldest.
    addExam("2024-05-01", "май");
    addExam("2024-01-10", "январь");
    addExam(nullptr, "без даты");
    Form7->TabSheet5Show();
    // Choosing by the highest key would copy "без даты", the row added last. Choosing by date
    // gives "май", the row added first.
    gui_test::click(Form7->BitBtn27);
    EXPECT_EQ(exams().fieldByName("TEXT").asString(), "май");
    EXPECT_EQ(column("select TEXT from OSMOTR where N_OSM = " + exams().fieldByName("N_OSM").asString()),
              QStringList{"май"});
}

TEST_F(VisitsTest, TemplateCopySavesTheCardAndNeedsAnExamination)
{
    // Leaves an unsaved change in the patient's own row. The copy is then refused for want of an
    // examination, but the phone number is committed all the same, so the card is saved whether or
    // not the copy goes on.
    dm->IBQuery1.edit();
    dm->IBQuery1.fieldByName("FONE").setAsString("123-45-67");
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::click(Form7->BitBtn17);
    EXPECT_EQ(messages.texts(), QStringList{"Добавьте запись."});
    EXPECT_EQ(committed("select FONE from KARTA where NOM = 1"), "123-45-67");

    addExam("2024-03-02", "прежний текст");
    Form7->TabSheet5Show();
    gui_test::ScriptedModals modals;
    modals.answer(tickInBook({"Первичный"}));
    gui_test::click(Form7->BitBtn17);
    EXPECT_EQ(MenuMode, 17);
    // The template takes the place of "прежний текст" and is not added to it.
    EXPECT_EQ(exams().fieldByName("TEXT").asString(), "Жалоб нет.");
    EXPECT_EQ(committed("select TEXT from OSMOTR where NOM = 1"), "Жалоб нет.");
    EXPECT_TRUE(un_spr->Button2->isEnabled());
}

TEST_F(VisitsTest, PickedSchemesReplaceAndRecommendationsAppend)
{
    // Schemes replace the field, joined by commas, and ticking none empties it. Recommendations
    // are added: a field of spaces counts as empty, several ticked texts are joined by a space,
    // and an existing text is followed by a comma, as in "Покой, Диета.". The button is a pointer
    // to member, so one loop can press a different button for each case.
    const struct {
        const char* name;
        QPushButton* TForm7::*button;
        const char* field;
        const char* before;
        QStringList ticked;
        const char* after;
    } cases[] = {
        {"schemes over a text",
         &TForm7::BitBtn46,
         "SHEMA_LECH",
         "старая схема",
         {"Схема А", "Схема Б"},
         "Схема А, Схема Б"},
        {"no scheme empties", &TForm7::BitBtn46, "SHEMA_LECH", "старая схема", {}, ""},
        {"recommendations into an empty field",
         &TForm7::BitBtn42,
         "REKOM",
         "  ",
         {"Диета.", "Явка через месяц."},
         "Диета. Явка через месяц."},
        {"recommendations after a text", &TForm7::BitBtn42, "REKOM", "Покой", {"Диета."}, "Покой, Диета."},
        {"no recommendation changes nothing", &TForm7::BitBtn42, "REKOM", "Покой", {}, "Покой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No condition is needed, since the patient has a single visit. The page is shown again so
        // that the form works from this text and not from the last case's result.
        exec(QStringLiteral("update HIST_BOL set %1 = '%2'").arg(c.field, QString::fromUtf8(c.before)));
        Form7->TabSheet5Show();
        gui_test::ScriptedModals modals;
        modals.answer(tickInBook(c.ticked));
        gui_test::click(Form7->*c.button);
        EXPECT_EQ(visits().fieldByName(c.field).asString(), QString::fromUtf8(c.after));
        EXPECT_EQ(column(QStringLiteral("select %1 from HIST_BOL").arg(c.field)), QStringList{c.after});
    }
}

TEST_F(VisitsTest, FeaturesArePickedForTheVisitAndCommitted)
{
    gui_test::ScriptedModals modals;
    // The state of Button2 can be checked only from inside the answer, while the book is open. It
    // is disabled for this pick and enabled again once the book has closed, which is checked below
    // because the book object is shared with the other picks.
    modals.answer([](QDialog& book) {
        EXPECT_FALSE(un_spr->Button2->isEnabled());
        return tickInBook({"Гепатит C"})(book);
    });
    gui_test::click(Form7->BitBtn44);
    EXPECT_EQ(MenuMode, 11);
    // The inner query sorts the numbers before list joins them, so the text can be compared. The
    // two features the visit already had stay beside the new one.
    EXPECT_EQ(committed("select list(N_PRBOL, ',') from (select N_PRBOL from PRIZ_BOL where NOM_H = 1 and NOM = 1 "
                        "order by N_PRBOL)"),
              "1,2,3");
    EXPECT_EQ(Form7->DBGridEhVisitFeatures->cellText(2, 0), "Гепатит C");
    EXPECT_TRUE(un_spr->Button2->isEnabled());

    // One feature goes with each click and no question is scripted: of 3 rows 2 remain.
    gui_test::click(Form7->BitBtn45);
    EXPECT_EQ(dm->IBQuery67.recordCount(), 2);
}

TEST_F(VisitsTest, FeaturesNeedAVisit)
{
    exec("delete from HIST_BOL");
    Form7->TabSheet5Show();
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::click(Form7->BitBtn44);
    EXPECT_EQ(messages.texts(), QStringList{"Добавьте запись."});
    // Counts only features tied to no visit, so it does not matter here what became of the rows
    // that belonged to the deleted visit.
    EXPECT_EQ(column("select count(*) from PRIZ_BOL where NOM_H = 0 or NOM_H is null"), QStringList{"0"});
}

TEST_F(VisitsTest, DeletingAVisitTakesItsFeatures)
{
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::Yes);
    gui_test::click(Form7->BitBtn21);
    EXPECT_EQ(messages.texts(), QStringList{"Вы уверены?"});
    EXPECT_TRUE(visits().isEmpty());
    // The features are gone from the table right after the answer, before the card is saved. The
    // save below commits both deletions.
    EXPECT_EQ(column("select count(*) from PRIZ_BOL"), QStringList{"0"});
    Form7->Button5Click();
    EXPECT_EQ(committed("select count(*) from HIST_BOL"), "0");
    EXPECT_EQ(committed("select count(*) from PRIZ_BOL"), "0");
}

TEST_F(VisitsTest, DeletingFromAnEmptyListAsksNothing)
{
    exec("delete from HIST_BOL");
    Form7->TabSheet5Show();
    Form7->TabSheet7Show();
    for (QPushButton* deleting : {Form7->BitBtn21, Form7->BitBtn28, Form7->BitBtn23}) {
        SCOPED_TRACE(deleting->objectName().toStdString());
        gui_test::click(deleting);  // an unexpected question fails the test
    }
}

TEST_F(VisitsTest, NewVisitsAndVaccinationsTakeTheirDefaultsAndAreWrittenAtOnce)
{
    // The global department name becomes the new visit's place of treatment. The query leaves out
    // NOM_H 1 to look at the added row alone.
    OtdName = "Инфекционное отделение № 2";
    gui_test::click(Form7->BitBtn20);
    EXPECT_EQ(column("select MESTO_LECH from HIST_BOL where NOM = 1 and NOM_H <> 1"),
              QStringList{"Инфекционное отделение № 2"});
    // The features follow the new visit.
    EXPECT_TRUE(dm->IBQuery67.isEmpty());

    Form7->TabSheet7Show();
    gui_test::click(Form7->BitBtn22);
    db::Query& vaccinations = dm->IBQuery46;
    vaccinations.edit();
    vaccinations.fieldByName("N_PROFIL").setAsInteger(1);
    // The name is looked up from the number as soon as it is set, while the row is still being
    // edited.
    EXPECT_EQ(vaccinations.fieldByName("profil_inf").asString(), "Грипп");
    Form7->Button5Click();
    EXPECT_EQ(committed("select N_PROFIL from VACCINACIA where NOM = 1"), "1");
}

TEST_F(VisitsTest, DiagnosisIsCopiedFromTheCardForTheSaveToStore)
{
    exec("insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (1, 1, '1')");
    // The diagnosis was inserted after the card had been opened, so its dataset must read again
    // before the button can copy from it.
    dm->IBQuery34.reopen();
    gui_test::click(Form7->BitBtn43);
    EXPECT_TRUE(visits().fieldByName("DIAGNOZ").asString().startsWith("B20.0 Болезнь, вызванная ВИЧ"));
    // The button only fills the field and leaves the visit in edit. Storing it is left to the
    // card's save.
    EXPECT_EQ(visits().state(), db::DataSetState::Edit);
    Form7->Button5Click();
    EXPECT_TRUE(committed("select DIAGNOZ from HIST_BOL").startsWith("B20.0"));
}

TEST_F(VisitsTest, RolesLockTheVisitsConsiliumAndVaccinations)
{
    const struct {
        const char* role;
        bool clinical;  // the visit page, the examination editing, the consilium and vaccination tabs
    } cases[] = {{"EPIDEM", false}, {"DOK", true}, {"", true}};
    // The roles are applied to one form in turn, so DOK after EPIDEM also shows that the rules
    // enable again what an earlier role disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        patients::applyCardRoleRules(patients::cardRoleRules(c.role), *Form7->PageControl1, *Form7);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Form7->TabSheet14, Form7->BitBtn20, Form7->BitBtn21, Form7->BitBtn27, Form7->BitBtn28, Form7->BitBtn17,
                 Form7->DBDateEdit_DAT_OSM, Form7->DBMemo_TEXT, Form7->BitBtn13, Form7->BitBtn22})
            EXPECT_EQ(w->isEnabled(), c.clinical) << w->objectName().toStdString();
        // The examinations stay readable for each role. Their page cannot be locked as a whole,
        // because disabling a Qt widget disables its children too, the grid included, so the
        // editing controls are locked one by one.
        for (QWidget* w : std::initializer_list<QWidget*>{Form7->DBGridEhExams, Form7->BitBtn18, Form7->TabSheet15})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
}

}  // namespace
