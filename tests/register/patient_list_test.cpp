/*
 * Searches, sorts, deletes from and closes the patient list, Form3, and checks the rows its query
 * IBQuery2 ends up with. Six seeded patients differ in just the points the criteria test, so an
 * expected result is a set of their numbers. A search puts text into the boxes and presses the
 * button; the boxes keep their text until FormActivate clears them, so tests call it between
 * independent searches. FormActivate also applies the role in DBRole, which is why a change of
 * role is followed by a call to it.
 */
#include "support/register/register_fixture.h"

#include "platform/db/script_runner.h"
#include "platform/db/trace.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"
#include "support/gui/gui_harness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>
#include <tuple>

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// The sixth patient shares surname and first name with the first and differs in the patronymic,
// and the fifth has a surname all in capitals. Changing a row of the table below changes the sets
// expected in many tests.
class ListTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // Runs first because the inserts and Form3 depend on what the base fixture prepares.
        RegisterTest::SetUp();
        const char* const patients[] = {
            "(1, 'Иванов', 'Иван', 'Иванович', '1970-01-01', '0', 1, 'A1')",
            "(2, 'Ивлев', 'Пётр', 'Петрович', '1980-01-01', '3', null, 'A2')",
            "(3, 'Сивухин', 'Иван', 'Сергеевич', '1975-01-01', '3', 1, 'A3')",
            "(4, 'Петров', 'Иван', 'Иванович', '1990-01-01', '1', null, 'B4')",
            "(5, 'ИВАНЕНКО', 'Анна', 'Олеговна', '1965-01-01', '0', null, 'C5')",
            "(6, 'Иванов', 'Иван', 'Ильич', '1985-01-01', '0', null, 'A6')",
        };
        for (const char* values : patients)
            exec(QStringLiteral("insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, COD_RAION, UID) values ") +
                 QString::fromUtf8(values));
        Form3->FormActivate();
    }

    // Types the texts into their boxes and presses "Поиск".
    void search(std::initializer_list<std::pair<QLineEdit*, QString>> texts)
    {
        // Boxes not named in the call keep their earlier text and still narrow the search.
        for (const auto& [box, text] : texts)
            box->setText(text);
        gui_test::click(Form3->BitBtn5);
    }

    // Walks the whole list and leaves its cursor at the end. A closed list and an empty one both
    // give an empty set, so tests that care about the difference also ask active(). The order of
    // the rows is lost here.
    std::set<qint64> found()
    {
        std::set<qint64> noms;
        db::Query& list = Form3->IBQuery2;
        if (!list.active())
            return noms;
        for (list.first(); !list.eof(); list.next())
            noms.insert(list.fieldByName("NOM").asInteger());
        return noms;
    }
};

TEST_F(ListTest, SurnameStartsWithTheCapitalisedTextOrContainsItAsTyped)
{
    std::vector<db::TraceEntry> trace;
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& entry) { trace.push_back(entry); });
    // The blanks are cut off. Ив begins the surnames of 1, 2 and 6, and ив as typed is inside
    // Сивухин, 3. ИВАНЕНКО, 5, has neither, since case counts.
    search({{Form3->Edit2, " ив "}});
    // Put back at once, as the hook writes into a local vector that does not outlive the test.
    db::setTraceHook(previous);
    EXPECT_EQ(found(), (std::set<qint64>{1, 2, 3, 6}));
    // The typed text is bound, never written into the query.
    const auto run = std::find_if(trace.begin(), trace.end(),
                                  [](const db::TraceEntry& e) { return e.sql.contains("starting with :fam1"); });
    ASSERT_NE(run, trace.end());
    EXPECT_FALSE(run->sql.contains("ив", Qt::CaseInsensitive));

    // Now the text as typed, ИВ, is found in ИВАНЕНКО but no longer in Сивухин, while the
    // capitalised Ив still finds 1, 2 and 6.
    search({{Form3->Edit2, "ИВ"}});
    EXPECT_EQ(found(), (std::set<qint64>{1, 2, 5, 6}));
}

TEST_F(ListTest, EveryCriterionNarrowsTheSearch)
{
    // Surname and first name leave 1 and 6; the patronymic then drops 6, who is Ильич. All three
    // texts are in the wrong case and match after capitalising.
    search({{Form3->Edit2, "иванов"}, {Form3->Edit3, "ИВАН"}, {Form3->Edit4, "иванович"}});
    EXPECT_EQ(found(), (std::set<qint64>{1}));
    Form3->FormActivate();
    EXPECT_TRUE(Form3->Edit2->text().isEmpty());

    search({{Form3->Edit1, "4"}});
    EXPECT_EQ(found(), (std::set<qint64>{4}));
    Form3->FormActivate();

    search({{Form3->Edit5, "a"}});  // epidemiological number, capitalised
    EXPECT_EQ(found(), (std::set<qint64>{1, 2, 3, 6}));
    Form3->FormActivate();

    // Picks the patients whose PR_LIVE is 3, with all text boxes empty: a choice in this box is a
    // criterion by itself.
    Form3->ComboBox1->setCurrentIndex(3);  // "иногородний"
    gui_test::click(Form3->BitBtn5);
    EXPECT_EQ(found(), (std::set<qint64>{2, 3}));
}

TEST_F(ListTest, ALookupChoiceOutlivesTheClearingOfTheBoxes)
{
    Form3->DBLookupComboboxEh2->setKeyValue(1);  // district 1
    Form3->FormActivate();
    EXPECT_EQ(Form3->DBLookupComboboxEh2->keyValue().toLongLong(), 1);
    // The first name alone would find 1, 3, 4 and 6. That 4 and 6 are missing shows the district
    // still at work after FormActivate.
    search({{Form3->Edit3, "иван"}});
    EXPECT_EQ(found(), (std::set<qint64>{1, 3}));
}

TEST_F(ListTest, NoCriterionOrABadNumberIsRefused)
{
    search({{Form3->Edit2, "Петров"}});
    ASSERT_EQ(found(), (std::set<qint64>{4}));
    Form3->FormActivate();
    {
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        gui_test::click(Form3->BitBtn5);
        EXPECT_EQ(messages.texts(), QStringList{"Задайте значения для поиска!"});
    }
    EXPECT_EQ(found(), (std::set<qint64>{4}));  // the list keeps its rows

    gui_test::RecordedErrors errors;
    // The last character is a letter, so the text is no number. This ends as an error with the
    // list closed, unlike the empty search above, which leaves the earlier rows in place.
    search({{Form3->Edit1, "12а"}});
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_FALSE(Form3->IBQuery2.active());
}

TEST_F(ListTest, TextsAsLongAsTheirColumnsAreFoundAndLongerOnesAreTold)
{
    exec("insert into KARTA (NOM, FAM, IMJA, OTCH, UID, KOD_SNILS) values "
         "(7, 'Константинопольская-Ив', 'Аполлинария-анн', 'Константиновна-', '12345678901234567890', '123-456-789 "
         "01')");
    // Every box holds the whole column: the patient is found by each.
    gui_test::RecordedErrors errors;
    // The lengths are 22, 15, 15, 20 and 14 characters, the full size of the columns. The second
    // text lacks its first letter, so it is found by the search inside the surname, which must
    // hold the whole length too.
    for (const auto& [box, text] :
         std::initializer_list<std::pair<QLineEdit*, QString>>{{Form3->Edit2, "Константинопольская-Ив"},
                                                               {Form3->Edit2, "онстантинопольская-Ив"},
                                                               {Form3->Edit3, "Аполлинария-Анн"},
                                                               {Form3->Edit4, "Константиновна-"},
                                                               {Form3->Edit5, "12345678901234567890"},
                                                               {Form3->Edit6, "123-456-789 01"}}) {
        // Clears the box of the previous round, so that the match rests on one criterion.
        Form3->FormActivate();
        search({{box, text}});
        EXPECT_EQ(found(), (std::set<qint64>{7})) << text.toStdString();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(' ').toStdString();
    // One character more than the column holds is told plainly; the list
    // keeps what it showed.
    for (const auto& [box, text, label] : std::initializer_list<std::tuple<QLineEdit*, QString, QString>>{
             {Form3->Edit2, "Константинопольская-Ива", "Фамилия"},
             {Form3->Edit3, "Аполлинария-Анна", "Имя"},
             {Form3->Edit4, "Константиновна-А", "Отчество"},
             {Form3->Edit5, "123456789012345678901", "Эпид. №"},
             {Form3->Edit6, "123-456-789 012", "СНИЛС"}}) {
        Form3->FormActivate();
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        search({{box, text}});
        ASSERT_EQ(messages.shown.size(), 1u) << label.toStdString();
        EXPECT_TRUE(messages.shown.front().text.contains("«" + label + "»"))
            << messages.shown.front().text.toStdString();
        // Patient 7 is what the last successful search found, so the refused one did not touch the
        // list.
        EXPECT_EQ(found(), (std::set<qint64>{7}));
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(' ').toStdString();
}

TEST_F(ListTest, TypedPercentAndUnderscoreAreCharactersOfTheName)
{
    exec("insert into KARTA (NOM, FAM, IMJA, OTCH, UID) values (7, 'Ив_ан%ова', 'Анна', 'Ивановна', '%_1')");
    // Read as wildcards, % and _ would match all the patients, and _ан% would also fit Иванов by
    // way of "ван". Only patient 7 has these characters in the surname.
    for (const char* typed : {"%", "_", "в_а", "_ан%"}) {
        Form3->FormActivate();
        search({{Form3->Edit2, typed}});
        EXPECT_EQ(found(), (std::set<qint64>{7})) << typed;
    }
    Form3->FormActivate();
    search({{Form3->Edit5, "%_"}});
    EXPECT_EQ(found(), (std::set<qint64>{7}));
}

TEST_F(ListTest, TheFooterCountsEveryMatchingRowOfALargeResult)
{
    // Inserts the numbers 1000 to 5999, which is 5000 rows. SET TERM is needed because the block
    // has semicolons of its own.
    db::executeScript(dm->IBDatabase1, dm->IBTransaction1,
                      "SET TERM ^ ;\n"
                      "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 6000) DO BEGIN\n"
                      "INSERT INTO KARTA (NOM, FAM, IMJA) VALUES (:I, 'Смирнов' || :I, 'Иван'); I = I + 1; END END^\n"
                      "SET TERM ; ^\n");
    search({{Form3->Edit2, "смирнов"}});
    // The first screen of rows is there at once; the rest arrives from the event loop.
    ui::TDBGridEh& grid = *Form3->DBGridEh1;
    // Read before the event loop runs again, so no further rows can arrive between this count and
    // the checks that compare with it.
    const int shown = grid.model()->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 5000);
    EXPECT_TRUE(Form3->IBQuery2.fetching());
    // While rows are still coming the footer counts those already there, and reaches the total
    // when fetching ends.
    EXPECT_EQ(grid.footerText(1), QString::number(shown));
    EXPECT_EQ(grid.footerText(0), "Всего");
    EXPECT_TRUE(gui_test::waitFor([&] { return !Form3->IBQuery2.fetching(); }));
    EXPECT_EQ(grid.footerText(1), "5000");
    EXPECT_EQ(grid.model()->rowCount(), 5000);
    std::set<QString> surnames;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        surnames.insert(grid.model()->index(row, grid.columnIndex("FAM")).data().toString());
    // The surnames are all different, so 5000 distinct ones mean that no row was repeated or
    // skipped between the portions fetched.
    EXPECT_EQ(surnames.size(), 5000u);
    EXPECT_TRUE(surnames.count("Смирнов1000") && surnames.count("Смирнов5999"));
}

TEST_F(ListTest, SortMarkersBecomeTheQueriesLastLine)
{
    ui::TDBGridEh& grid = *Form3->DBGridEh1;
    db::Query& list = Form3->IBQuery2;
    grid.clearSortMarkers();
    // Called by hand after the markers are set from code. With none set the last line of the query
    // is an empty string, the place kept for the order clause.
    Form3->DBGridEh1SortMarkingChanged();
    EXPECT_EQ(list.sql().last(), "");
    EXPECT_FALSE(list.active());  // a closed list stays closed

    search({{Form3->Edit3, "иван"}});
    // The Down marker sorts ascending and Up descending. The two named Иванов, 6 and 1, are
    // therefore ordered by birth date with 1985 before 1970, followed by Петров and Сивухин.
    grid.setSortMarker(grid.columnIndex("FAM"), ui::SortMarker::Down);
    grid.setSortMarker(grid.columnIndex("VOZR"), ui::SortMarker::Up);
    Form3->DBGridEh1SortMarkingChanged();
    EXPECT_TRUE(list.sql().last().startsWith(" ORDER BY "));
    EXPECT_TRUE(list.sql().last().contains(" DESC"));
    QList<qint64> order;
    for (list.first(); !list.eof(); list.next())
        order << list.fieldByName("NOM").asInteger();
    EXPECT_EQ(order, (QList<qint64>{6, 1, 4, 3}));  // surname up, then the younger first

    grid.clearSortMarkers();
    Form3->DBGridEh1SortMarkingChanged();
    // The clause is replaced and not added to, so repeated sorting does not pile up lines. An open
    // list is opened again with the same four rows.
    EXPECT_EQ(list.sql().last(), "");
    EXPECT_TRUE(list.active());
    EXPECT_EQ(list.recordCount(), 4);
}

TEST_F(ListTest, DeletingAsksFirstAndIsNotOfferedToTheRegistry)
{
    exec("insert into KAT_LGOT (NOM, N_KATLGOT) values (4, 1)");
    search({{Form3->Edit2, "Петров"}});
    {
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::No);
        gui_test::click(Form3->BitBtn2);
        EXPECT_EQ(messages.texts(), QStringList{"Вы уверены в удалении ?"});
    }
    // The KARTA row and the benefit inserted above: answering No leaves both. After Yes the count
    // is 0, so the patient's dependent rows go too.
    EXPECT_EQ(totalRowsOf(4), 2);
    {
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::Yes);
        gui_test::click(Form3->BitBtn2);
    }
    EXPECT_EQ(totalRowsOf(4), 0);
    EXPECT_TRUE(found().empty());

    DBRole = "REG";
    Form3->FormActivate();
    EXPECT_FALSE(Form3->BitBtn2->isEnabled());
    // The role is compared exactly, so lower case does not take the button away.
    DBRole = "reg";
    Form3->FormActivate();
    EXPECT_TRUE(Form3->BitBtn2->isEnabled());
}

TEST_F(ListTest, OpeningACardOfAnEmptyListDoesNothing)
{
    ScriptedModals modals;  // any card shown would fail the test
    // Covers the closed list; the search that finds nobody then covers one that is open but empty.
    // There is no current patient in either case.
    Form3->BitBtn3Click();
    search({{Form3->Edit2, "Нет такого"}});
    Form3->BitBtn3Click();
    EXPECT_TRUE(modals.shown.isEmpty());
}

TEST_F(ListTest, ClosingTheListClosesItsDatasets)
{
    // Shown first, so that the hidden state checked after the click is the button's doing.
    Form3->show();
    search({{Form3->Edit2, "Петров"}});
    gui_test::click(Form3->Button1);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form3->IBQuery2.active());
    // These belong to dmV and not to the form, so closing the form's own query would not close
    // them.
    for (db::Query* list : {&dmV->IBQuery8, &dmV->IBQuery14, &dmV->IBQuery17, &dmV->IBQuery73})
        EXPECT_FALSE(list->active()) << list->name().toStdString();
}

}  // namespace
