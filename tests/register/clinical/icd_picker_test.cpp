/*
 * Works the picker Form35 through its two search boxes, double clicks and closing. Typing in a box
 * opens the picker's own query, and a double click turns the VIB tick of a row in that query
 * without storing it. When the picker closes and InsertPicked is 1, each ticked row becomes a
 * diagnosis of the patient through the query that SprQuery6 points to. These settings are globals,
 * so a test sets them before it closes the picker.
 */
#include "support/register/clinical_fixture.h"

#include "register/icd_picker.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"
#include "support/gui/gui_harness.h"

#include "platform/ui/db_grid.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class IcdPickerTest : public ClinicalTest {
protected:
    // The names and codes vary in letter case and word order to tell the two searches apart, and
    // b18.9 has no tick value at all. The picker is made after the patient is opened, since its
    // picks go to that patient.
    void SetUp() override
    {
        ClinicalTest::SetUp();
        for (const char* sql : {
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (10, 'B18.0', 'Хронический вирусный гепатит В с "
                 "дельта-агентом', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (11, 'B18.1', 'Хронический вирусный гепатит В без "
                 "дельта-агента', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (12, 'B15', 'Острый гепатит А', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (13, 'B16', 'ГЕПАТИТ В ОСТРЫЙ', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (14, 'B19', 'Вирусный гепатит неуточненный', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (15, 'A15', 'Туберкулез органов дыхания', '0')",
                 "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (16, 'b18.9', 'гепатит неясный', NULL)",
             })
            exec(QString::fromUtf8(sql));
        openPatient();
        Form35 = new TForm35;
        Form35->show();
    }

    // An unopened query gives an empty list, just like a search that found nothing; a test that
    // cares about the difference has to check active() as well. The values include ticks not yet
    // stored, and the walk leaves the query at its end.
    QStringList listed(const char* field)
    {
        QStringList values;
        db::Query& list = Form35->IBQuery1;
        if (!list.active())
            return values;
        for (list.first(); !list.eof(); list.next())
            values << list.fieldByName(QString::fromUtf8(field)).asString();
        return values;
    }

    // The row becomes the grid's current row, then the grid reports the
    // double click on it.
    void doubleClickRow(int row)
    {
        ui::TDBGridEh* grid = Form35->DBGridEh1;
        const QModelIndex cell = grid->model()->index(row, 2);
        grid->setCurrentIndex(cell);
        emit grid->doubleClicked(cell);
    }

    // Gives "code/PR_OSN" from inside the transaction, for example "B18/0" for a diagnosis that is
    // not the main one.
    QStringList diagnosesOfPatient()
    {
        return column("select s.KOD || '/' || d.PR_OSN from DIAG_PACIEN d join DIAG7 s on s.NOM7 = d.NOM7 "
                      "where d.NOM = 1 order by d.NOM_DP");
    }
};

struct SearchCase {
    const char* box;  // "name" or "code"
    const char* text;
    const char* codes;  // the codes listed, in order, joined by blanks
};

// The name search matches the first word in any case and, with a second
// word, demands it as well for every alternative; the code search is a
// case-sensitive prefix.
TEST_F(IcdPickerTest, NameAndCodeSearches)
{
    // A word matches anywhere in the name: "гепатит в" finds B19 through the "в" of "Вирусный" but
    // not B15, "Острый гепатит А". Names are sorted with capitals before small letters, which puts
    // b18.9 last, while the code search sorts by code. Word order and doubled blanks make no
    // difference.
    const SearchCase cases[] = {
        {"name", "гепатит в", "B19 B16 B18 B18.1 B18.0"},
        {"name", "ГЕПАТИТ", "B19 B16 B15 B18 B18.1 B18.0 b18.9"},
        {"name", "туберкулез", "A15"},
        {"name", "гепатит  в", "B19 B16 B18 B18.1 B18.0"},
        {"name", "острый гепатит", "B16 B15"},
        {"name", "сифилис", ""},
        {"code", "B18", "B18 B18.0 B18.1"},
        {"code", "b18", "b18.9"},
        {"code", "B2", "B20.0"},
        {"code", "C", ""},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        QLineEdit* box = std::string(c.box) == "name" ? Form35->Edit1 : Form35->Edit2;
        // QLineEdit reports a change just when its text differs, so the box is emptied first and
        // each case counts as new typing.
        box->clear();
        box->setText(QString::fromUtf8(c.text));
        const QString expected = QString::fromUtf8(c.codes);
        // Splitting an empty string would give one empty item, so the cases without a match are
        // compared with an empty list instead.
        EXPECT_EQ(listed("KOD"), expected.isEmpty() ? QStringList() : expected.split(' '));
        EXPECT_EQ(Form35->DBGridEh1->dataSource(), &Form35->DataSource1);
    }
}

TEST_F(IcdPickerTest, SearchValuesAreBoundAndBlankTextSearchesNothing)
{
    Form35->Edit1->setText(QStringLiteral("   "));
    EXPECT_FALSE(Form35->IBQuery1.active());
    // The quote and the condition are searched for as plain text. The query opens and finds
    // nothing; spliced into the SQL, the same text would break the statement or change its
    // meaning.
    Form35->Edit1->setText(QStringLiteral("x' or 1=1 --"));
    EXPECT_TRUE(Form35->IBQuery1.active());
    EXPECT_TRUE(listed("KOD").isEmpty());
}

TEST_F(IcdPickerTest, SearchButtonsShowOneBoxAndLeavingHidesIt)
{
    // BitBtn3 brings up the code box and BitBtn1 the name box, each hiding the other.
    gui_test::click(Form35->BitBtn3);
    EXPECT_TRUE(Form35->Edit2->isVisible());
    EXPECT_FALSE(Form35->Edit1->isVisible());
    gui_test::click(Form35->BitBtn1);
    EXPECT_TRUE(Form35->Edit1->isVisible());
    EXPECT_FALSE(Form35->Edit2->isVisible());
    EXPECT_EQ(Form35->Edit2->maxLength(), 10);
}

TEST_F(IcdPickerTest, TickedRowsAreInsertedWhenThePickerCloses)
{
    // The picker reads these globals when it closes: insert mode, and the query and data source of
    // the card's diagnoses.
    InsertPicked = 1;
    SprQuery6 = &dm->IBQuery34;
    SprSource6 = &dm->DataSource34;
    Form35->Edit2->setText(QStringLiteral("B18"));  // B18, B18.0, B18.1
    doubleClickRow(0);
    doubleClickRow(2);
    doubleClickRow(2);  // untick again
    doubleClickRow(1);
    // Rows 0 and 1 were clicked once and row 2 twice, which leaves the first two ticked.
    EXPECT_EQ(listed("VIB"), (QStringList{"1", "1", "0"}));

    // A QPointer turns null when its object is destroyed, so it can show that the picker itself
    // was deleted and not merely that the global was cleared.
    QPointer<TForm35> picker = Form35;
    Form35->reject();
    EXPECT_EQ(Form35, nullptr);
    // The global is null as soon as reject() returns; the pending deletion of the object is run
    // here.
    gui_test::flushDeletes();
    EXPECT_TRUE(picker.isNull());

    EXPECT_EQ(diagnosesOfPatient(), (QStringList{"B18/0", "B18.0/0"}));
    EXPECT_TRUE(dm->IBQuery34.active());
    // The card's list is open with the two new diagnoses, and nothing is left waiting to be
    // applied.
    EXPECT_EQ(dm->IBQuery34.recordCount(), 2);
    EXPECT_FALSE(dm->IBQuery34.updatesPending());
    // The ticks were never stored.
    EXPECT_EQ(column("select count(*) from DIAG7 where VIB = '1'"), QStringList{"0"});
}

// The picker's closing save fails: the error is shown once the picker has
// gone, and the ticked diagnoses wait in the card's cache for its save.
TEST_F(IcdPickerTest, AFailedSaveOnClosingIsShownAndTheCardsSaveStoresTheInserts)
{
    InsertPicked = 1;
    SprQuery6 = &dm->IBQuery34;
    SprSource6 = &dm->DataSource34;
    // Installed without a condition, so every insert into DIAG_PACIEN is refused until the trigger
    // is dropped.
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "DIAG_PACIEN", "insert", "Диагноз не принят");
    Form35->Edit2->setText(QStringLiteral("B18"));
    doubleClickRow(0);
    doubleClickRow(1);
    {
        gui_test::RecordedErrors errors;
        Form35->reject();
        // The picker goes away even though its save failed, so the error must reach the user
        // without it.
        EXPECT_EQ(Form35, nullptr);
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages.front().contains("Диагноз не принят")) << errors.messages.front().toStdString();
    }
    // The table has no new row, while the card's query still holds both inserts as pending
    // changes.
    EXPECT_TRUE(diagnosesOfPatient().isEmpty());
    EXPECT_TRUE(dm->IBQuery34.updatesPending());

    // With the trigger gone, the card's ordinary save can apply the same cached inserts; nobody
    // has to pick them again.
    exec("drop trigger DIAG_PACIEN_NO_INSERT");
    Form7 = new TForm7;
    Form7->Button5Click();
    // This fixture does not make the card itself, so the test deletes it and clears the global.
    delete Form7;
    Form7 = nullptr;
    EXPECT_EQ(diagnosesOfPatient(), (QStringList{"B18/0", "B18.0/0"}));
}

TEST_F(IcdPickerTest, AnotherKeystrokeDropsTheTicks)
{
    InsertPicked = 1;
    SprQuery6 = &dm->IBQuery34;
    // "B1" lists B15 and B16 first, and these two get the ticks.
    Form35->Edit2->setText(QStringLiteral("B1"));
    doubleClickRow(0);
    doubleClickRow(1);
    Form35->Edit2->setText(QStringLiteral("B18"));
    EXPECT_EQ(listed("VIB"), (QStringList{"0", "0", "0"}));
    // The new search left B15 and B16 out of the list and its own rows unticked, so closing has
    // nothing to insert.
    Form35->reject();
    EXPECT_TRUE(diagnosesOfPatient().isEmpty());
}

// A double click swaps "0" and "1". The VIB of b18.9 is NULL, neither of the two, and so it stays
// empty.
TEST_F(IcdPickerTest, RowWithoutTickValueKeepsIt)
{
    Form35->Edit2->setText(QStringLiteral("b18"));
    doubleClickRow(0);
    EXPECT_EQ(listed("VIB"), QStringList{""});
}

TEST_F(IcdPickerTest, ClosingWithoutSearchOrWithoutInsertModeInsertsNothing)
{
    InsertPicked = 1;
    SprQuery6 = &dm->IBQuery34;
    // Closed before anything was typed, so the picker's query was never opened; closing has to
    // cope with that.
    Form35->reject();
    EXPECT_TRUE(diagnosesOfPatient().isEmpty());

    // The first picker cleared the global when it closed, so the second half needs a new one. This
    // time a row is ticked, but insert mode is off.
    Form35 = new TForm35;
    Form35->show();
    InsertPicked = 0;
    Form35->Edit2->setText(QStringLiteral("B18"));
    doubleClickRow(0);
    Form35->reject();
    EXPECT_TRUE(diagnosesOfPatient().isEmpty());
}

}  // namespace
