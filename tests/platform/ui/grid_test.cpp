// The data grid over a real dataset: columns, current row, sort markers and
// the ordering line, footers, incremental search, check, pick-list, lookup
// and edit-button columns, editing and copying.

#include "platform/ui/db_grid.h"
#include "platform/ui/order_by.h"
#include "support/gui/gui_harness.h"
#include "support/gui/patient_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

using ui::SortMarker;
using ui_test::PatientForm;

// The patient form with a grid over the patients.
struct GridForm : PatientForm {
    // The grid is bound to the source before the form is shown, so each test starts with a visible
    // grid, which the clicks, key presses and footer checks need.
    GridForm()
    {
        grid = add<ui::TDBGridEh>("DBGridEh1");
        grid->setDataSource(&source);
        form.show();
    }
    int column(const char* field) const { return grid->columnIndex(field); }
    // Reads the surnames by row number rather than by stepping through the records, so the order
    // can be checked without calls that move the current record.
    QStringList namesInRowOrder()
    {
        QStringList out;
        for (int row = 0; row < patients.recordCount(); ++row)
            out << patients.displayTextAt(row, patients.fieldByName("FAM").index());
        return out;
    }
    ui::TDBGridEh* grid = nullptr;
};

TEST(Grid, ColumnsFollowTheVisibleFieldsAndKeepTheirSettings)
{
    GridForm f;
    f.patients.fieldByName("NOM").visible = false;
    // The changed flag is checked after a reopening. NOM comes before FAM in the select list, so
    // with NOM hidden FAM becomes column 0.
    f.patients.close();
    f.patients.open();
    ASSERT_EQ(f.grid->columnCount(), 8);
    EXPECT_EQ(f.grid->column(0).fieldName(), "FAM");
    EXPECT_EQ(f.grid->model()->headerData(0, Qt::Horizontal).toString(), "Фамилия");
    f.grid->column(f.column("VIB")).setCheckBox("1", "0");
    f.patients.close();
    f.patients.open();
    EXPECT_TRUE(f.grid->column(f.column("VIB")).isCheckBox()) << "settings kept by field name";
    // Clearing drops the settings along with the columns: the columns that follow the fields again
    // have no check box.
    f.grid->clearColumns();
    EXPECT_FALSE(f.grid->column(f.column("VIB")).isCheckBox());
}

// A field without a text size (a date, a number) still gets a column wide
// enough for its display text.
TEST(Grid, ColumnsOfDatesAndNumbersShowTheirWholeText)
{
    GridForm f;
    const QFontMetrics metrics = f.grid->fontMetrics();
    const struct {
        const char* field;
        QString widestText;
    } cases[] = {{"VOZR", "28.08.2008"}, {"NOM", "2147483647"}};
    // The width must be strictly greater than the text, since a cell also needs room for its
    // margins. The number is the largest signed 32-bit integer, the widest positive value of that
    // type.
    for (const auto& c : cases) {
        const int column = f.column(c.field);
        ASSERT_GE(column, 0) << c.field;
        EXPECT_GT(f.grid->columnWidth(column), metrics.horizontalAdvance(c.widestText)) << c.field;
    }
}

TEST(Grid, DeclaredColumnsShowInTheirOrder)
{
    GridForm f;
    // The first declared column ends the automatic set: the count below is 2, not the fields'
    // columns plus two. The line break in the title must reach the header unchanged.
    f.grid->addColumn("VOZR").setTitle("Дата\nрождения");
    f.grid->addColumn("FAM");
    ASSERT_EQ(f.grid->columnCount(), 2);
    EXPECT_EQ(f.grid->model()->headerData(0, Qt::Horizontal).toString(), "Дата\nрождения");
    EXPECT_EQ(f.grid->cellText(0, 0), "01.02.1980");
    EXPECT_EQ(f.grid->cellText(2, 1), "Сидоров");
}

TEST(Grid, CurrentRowIsTheDatasetsCurrentRow)
{
    GridForm f;
    // The link is checked both ways: first the grid moves the dataset, then the dataset moves the
    // grid. Rows count from 0 and records from 1, so row 2 is record 3.
    f.grid->setCurrentIndex(f.grid->model()->index(2, 0));
    EXPECT_EQ(f.patients.recNo(), 3);
    f.patients.first();
    EXPECT_EQ(f.grid->currentIndex().row(), 0);
    f.patients.next();
    EXPECT_EQ(f.grid->currentIndex().row(), 1);
    // A refresh must not throw the user back to the first row; the cursor stays on row 1.
    f.patients.refresh();
    EXPECT_EQ(f.grid->currentIndex().row(), 1);
}

TEST(Grid, TitleClicksSetSortMarkersInMarkingOrder)
{
    GridForm f;
    QSignalSpy changed(f.grid, &ui::TDBGridEh::sortMarkingChanged);
    const int fam = f.column("FAM");
    const int vozr = f.column("VOZR");
    // Each step starts from the markers the step before left, so the order of the table matters. A
    // plain click makes its column the only one marked, or turns its direction if it is marked
    // already; Ctrl adds a column or turns it while keeping the others; Shift takes the column
    // out. In the sixth step only VOZR is marked, so a plain click on FAM replaces it and starts
    // ascending again.
    struct Step {
        int column;
        Qt::KeyboardModifiers keys;
        const char* clause;
    };
    // FAM is the 2nd column of the select list, VOZR the 3rd.
    const Step steps[] = {
        {fam, Qt::NoModifier, " ORDER BY 2"},
        {fam, Qt::NoModifier, " ORDER BY 2 DESC "},
        {vozr, Qt::ControlModifier, " ORDER BY 2 DESC , 3"},
        {vozr, Qt::ControlModifier, " ORDER BY 2 DESC , 3 DESC "},
        {fam, Qt::ShiftModifier, " ORDER BY 3 DESC "},
        {fam, Qt::NoModifier, " ORDER BY 2"},
        {fam, Qt::ShiftModifier, ""},
    };
    for (const Step& step : steps) {
        gui_test::clickTitle(f.grid, step.column, step.keys);
        EXPECT_EQ(f.grid->orderByClause(), QString(step.clause));
    }
    // Every click changes the marking, so each must signal exactly once, the Shift clicks that
    // remove a marker included.
    EXPECT_EQ(changed.count(), int(std::size(steps)));
    EXPECT_EQ(f.grid->sortMarker(fam), SortMarker::None);
}

TEST(Grid, OrderingLineReordersTheDatasetAndMarkersSurviveTheReopen)
{
    GridForm f;
    // Each marker change rewrites the ordering line of the query, as a form would do it. The grid
    // is the context object, so the connection ends with the grid, and the lambda uses the fixture
    // only by reference.
    QObject::connect(f.grid, &ui::TDBGridEh::sortMarkingChanged, f.grid,
                     [&] { ui::replaceOrderByLine(f.patients, f.grid->orderByClause()); });
    gui_test::clickTitle(f.grid, f.column("FAM"));
    EXPECT_EQ(f.patients.sql().last(), " ORDER BY 2");
    EXPECT_EQ(f.namesInRowOrder(), QStringList({"Иванов", "Петров", "Сидоров"}));
    gui_test::clickTitle(f.grid, f.column("FAM"));
    EXPECT_EQ(f.namesInRowOrder(), QStringList({"Сидоров", "Петров", "Иванов"}));
    // The arrow pointing up goes with the descending order: this is the second click, and the
    // names above run from С to И.
    EXPECT_EQ(f.grid->sortMarker(f.column("FAM")), SortMarker::Up);
    gui_test::clickTitle(f.grid, f.column("FAM"), Qt::ShiftModifier);
    // Removing the last marker empties the ordering line but keeps it in the list, so a later
    // click still has a line to fill.
    EXPECT_EQ(f.patients.sql().last(), "");
    EXPECT_TRUE(f.patients.active()) << "the query without an ordering line runs";
}

TEST(Grid, ClosedDatasetStaysClosedWhenTheOrderingChanges)
{
    GridForm f;
    // Nothing is connected to the signal here, so the click only sets the marker; the clause is
    // put into the query by hand once the dataset is closed.
    gui_test::clickTitle(f.grid, f.column("VOZR"));
    f.patients.close();
    ui::replaceOrderByLine(f.patients, f.grid->orderByClause());
    EXPECT_FALSE(f.patients.active());
    EXPECT_EQ(f.patients.sql().last(), " ORDER BY 3");
}

TEST(Grid, QuotedCyrillicAliasesOrderWithoutASyntaxError)
{
    GridForm f;
    f.patients.close();
    // The empty second string is the place of the ordering line, after the select itself.
    f.patients.setSql(
        QStringList{"select FAM as \"Фамилия\", VOZR as \"Дата рождения\", NOM as \"Уник. №\" from PATIENT", ""});
    f.patients.open();
    QObject::connect(f.grid, &ui::TDBGridEh::sortMarkingChanged, f.grid,
                     [&] { ui::replaceOrderByLine(f.patients, f.grid->orderByClause()); });
    // The clause names a column by its position, so an alias with blanks or quotes never gets into
    // it. The first click orders ascending, the second descending.
    gui_test::clickTitle(f.grid, f.grid->columnIndex("Дата рождения"));
    gui_test::clickTitle(f.grid, f.grid->columnIndex("Дата рождения"));
    ASSERT_TRUE(f.patients.active());
    EXPECT_EQ(f.patients.fieldByName("Фамилия").asString(), "Иванов") << "latest birth date first";
    f.patients.last();
    EXPECT_EQ(f.patients.fieldByName("Фамилия").asString(), "Петров") << "no birth date sorts last";
}

TEST(Grid, OwnSortExpressionReplacesThePosition)
{
    GridForm f;
    // The expression takes the place of position 2 in the clause, while the direction still comes
    // from the marker: the second click adds DESC.
    f.grid->column(f.column("FAM")).setSortExpression("upper(FAM)");
    gui_test::clickTitle(f.grid, f.column("FAM"));
    gui_test::clickTitle(f.grid, f.column("FAM"));
    EXPECT_EQ(f.grid->orderByClause(), " ORDER BY upper(FAM) DESC ");
    // The flag of a term means descending. Terms are joined by a comma and a blank, and a
    // descending one ends in a blank of its own, which the expected text must include.
    const std::vector<ui::OrderTerm> terms{{"s.name", false}, {"2", true}};
    EXPECT_EQ(ui::orderByClause(terms), " ORDER BY s.name, 2 DESC ");
}

TEST(Grid, FooterShowsTextCountAndSumAndFollowsChanges)
{
    GridForm f;
    f.grid->setFooterRowCount(1);
    f.grid->column(f.column("FAM")).setFooter(ui::FooterValue::Text, "Всего");
    f.grid->column(f.column("VOZR")).setFooter(ui::FooterValue::Count);
    f.grid->column(f.column("KOL")).setFooter(ui::FooterValue::Sum);
    EXPECT_EQ(f.grid->footerText(f.column("FAM")), "Всего");
    EXPECT_EQ(f.grid->footerText(f.column("VOZR")), "3");
    EXPECT_EQ(f.grid->footerText(f.column("KOL")), "3,75");
    // The current record is the first one. Its KOL goes from 2,5 to 10,05 while the other rows add
    // up to 1,25, so the sum moves from 3,75 to 11,3. The footer must follow the post without a
    // reopening.
    f.patients.edit();
    f.patients.fieldByName("KOL").setAsString("10,05");
    f.patients.post();
    EXPECT_EQ(f.grid->footerText(f.column("KOL")), "11,3");
    f.patients.deleteRecord();
    EXPECT_EQ(f.grid->footerText(f.column("VOZR")), "2");
    // The texts above could be right with nothing on screen, so the footer widget itself is looked
    // up by its object name and must be visible and have a height.
    auto* footer = f.grid->findChild<QWidget*>("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GT(footer->height(), 0);
}

TEST(Grid, IncrementalSearchOnTheTextOfADateColumn)
{
    GridForm f;
    f.grid->setReadOnly(true);
    f.grid->setIncrementalSearch(true);
    const int vozr = f.column("VOZR");
    gui_test::focus(f.grid);
    f.grid->setCurrentIndex(f.grid->model()->index(0, vozr));
    // The keys add up to one search text, matched against the date as displayed and not against
    // its stored value.
    gui_test::typeText(f.grid, "31.12");
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Сидоров");
    EXPECT_EQ(f.patients.state(), db::DataSetState::Browse) << "typing searched, it did not edit";
    // This makes the search text "31.12x", which no row has, so the cursor stays on the third
    // record.
    gui_test::typeText(f.grid, "x");
    EXPECT_EQ(f.patients.recNo(), 3) << "no match leaves the row";

    // The case of letters is ignored: "пет" finds "Петров". A failed search reports false.
    EXPECT_TRUE(f.grid->locateText(f.column("FAM"), "пет"));
    EXPECT_EQ(f.patients.recNo(), 2);
    EXPECT_FALSE(f.grid->locateText(f.column("FAM"), "Я"));
}

// The search looks through every row, those of a dataset still fetching included.
TEST(Grid, IncrementalSearchFindsARowNotFetchedYet)
{
    GridForm f;
    // The loop inserts numbers 4 to 403, which makes 403 rows with the three already there. SET
    // TERM changes the statement terminator to ^ because the block has semicolons inside, which
    // would otherwise cut it into pieces.
    f.db.exec("SET TERM ^ ;\n"
              "EXECUTE BLOCK AS DECLARE I INTEGER = 4; BEGIN WHILE (I < 404) DO BEGIN\n"
              "INSERT INTO PATIENT (NOM, FAM) VALUES (:I, 'Яковлев' || :I); I = I + 1; END END^\n"
              "SET TERM ; ^\n");
    f.patients.close();
    f.patients.fetchInSlices = true;
    f.patients.open();
    // Without this check the test could pass with all rows already loaded and prove nothing about
    // fetching.
    ASSERT_TRUE(f.patients.fetching());
    EXPECT_TRUE(f.grid->locateText(f.column("FAM"), "яковлев400"));
    EXPECT_EQ(f.patients.fieldByName("NOM").asInteger(), 400);
    // Number 400 is the 400th record and so row 399. The model has to know of the rows the search
    // fetched, or the grid could not stand on this one.
    EXPECT_EQ(f.grid->currentIndex().row(), 399);
    EXPECT_EQ(f.grid->model()->rowCount(), 403);
}

TEST(Grid, CheckColumnStoresOneAndZero)
{
    GridForm f;
    const int vib = f.column("VIB");
    f.grid->column(vib).setCheckBox("1", "0");
    const QModelIndex first = f.grid->model()->index(0, vib);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f.grid->model()->index(1, vib).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    gui_test::focus(f.grid);
    f.grid->setCurrentIndex(first);
    // Space turns the box and writes the matching text into the field, "1" to "0" and back, so the
    // cell text stays the stored value.
    gui_test::pressKey(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.patients.fieldByName("VIB").asString(), "0");
    gui_test::pressKey(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.patients.fieldByName("VIB").asString(), "1");
    EXPECT_EQ(f.grid->cellText(0, vib), "1");

    // The toggles left the record in editing; cancelling ends that before the grid becomes
    // read-only.
    f.patients.cancel();
    f.grid->setReadOnly(true);
    EXPECT_FALSE(f.grid->model()->flags(first) & Qt::ItemIsUserCheckable);
}

// Opens the cell's editor and returns it.
template <typename Editor>
Editor* openEditor(ui::TDBGridEh* grid, const QModelIndex& index)
{
    // The cell is made current before its editor opens, so that the edit goes to the record of
    // that row. Qt makes cell editors children of the viewport, hence the search there. The result
    // is null if no editor of the asked type opened, so callers must check it before use.
    gui_test::focus(grid);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = grid->viewport()->findChild<Editor*>();
    if (editor)
        editor->setFocus();
    return editor;
}

TEST(Grid, PickListShowsTheTextOfTheKeyAndStoresTheKey)
{
    GridForm f;
    const int live = f.column("PR_LIVE");
    // The two lists run in parallel: the text at a position stands for the key at the same
    // position. Row 1 holds "3" and so shows the fourth text.
    f.grid->column(live).setPickList({"города", "области", "неизвестно", "иногородний"}, {"0", "1", "2", "3"});
    EXPECT_EQ(f.grid->cellText(0, live), "города");
    EXPECT_EQ(f.grid->cellText(1, live), "иногородний");
    auto* box = openEditor<QComboBox>(f.grid, f.grid->model()->index(0, live));
    ASSERT_NE(box, nullptr);
    // With keys given, free text would have no key to store, so the box only lets the user choose.
    EXPECT_FALSE(box->isEditable());
    // Choosing the entry in the box is not enough; the commit below stores its key, "2".
    box->setCurrentIndex(2);
    gui_test::commitEditor(box);
    EXPECT_EQ(f.patients.fieldByName("PR_LIVE").asString(), "2");
    EXPECT_EQ(f.grid->cellText(0, live), "неизвестно");
}

TEST(Grid, PickListWithoutKeysAllowsFreeText)
{
    GridForm f;
    const int fam = f.column("FAM");
    // Without keys the texts are only suggestions: the field stores the text itself, and the box
    // can be typed into.
    f.grid->column(fam).setPickList({"положительно", "отрицательно"});
    auto* box = openEditor<QComboBox>(f.grid, f.grid->model()->index(1, fam));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEditable());
    // The old surname is selected so that the typed text replaces it instead of joining it.
    box->lineEdit()->selectAll();
    gui_test::typeText(box->lineEdit(), "сомнительно");
    gui_test::commitEditor(box);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "сомнительно");
}

TEST(Grid, TypedCellIsStoredAndReadOnlyGridDoesNotEdit)
{
    GridForm f;
    const int vozr = f.column("VOZR");
    auto* edit = openEditor<QLineEdit>(f.grid, f.grid->model()->index(0, vozr));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "01.02.1980");
    edit->selectAll();
    gui_test::typeText(edit, "15.06.1985");
    gui_test::commitEditor(edit);
    EXPECT_EQ(f.patients.fieldByName("VOZR").asDate(), QDate(1985, 6, 15));

    // Posting ends the edit made above. Otherwise the dataset would still be editing, and the
    // Browse check below could not tell whether the typed "Z" had started an edit.
    f.patients.post();
    f.grid->setReadOnly(true);
    f.grid->setCurrentIndex(f.grid->model()->index(1, f.column("FAM")));
    gui_test::typeText(f.grid, "Z");
    EXPECT_EQ(f.patients.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Петров");
}

TEST(Grid, RejectedCellValueIsShownAndTheFieldKeepsItsValue)
{
    GridForm f;
    // Collects the messages shown to the user. The failed conversion must arrive here once, and
    // must not escape from the commit as an exception.
    gui_test::RecordedErrors errors;
    const int vozr = f.column("VOZR");
    auto* edit = openEditor<QLineEdit>(f.grid, f.grid->model()->index(0, vozr));
    ASSERT_NE(edit, nullptr);
    edit->setText("не дата");
    gui_test::commitEditor(edit);
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(f.patients.fieldByName("VOZR").asDate(), QDate(1980, 2, 1));
}

TEST(Grid, LookupColumnShowsTheResultAndSetsTheKey)
{
    // The plain patient form is used because the lookup field has to be added while the dataset is
    // closed, before a grid is bound to it.
    PatientForm f;
    f.patients.close();
    // COD_KAT of the patient is looked up in COD_KAT of the categories, and the NAME found there
    // becomes the value of KAT_NAME, which the query itself does not select.
    f.patients.addLookupField("KAT_NAME", "COD_KAT", &f.categories, "COD_KAT", "NAME", db::FieldType::String, 40);
    f.patients.open();
    auto* grid = f.add<ui::TDBGridEh>("DBGridEh1");
    grid->setDataSource(&f.source);
    grid->addColumn("FAM");
    grid->addColumn("KAT_NAME");
    f.form.show();
    EXPECT_EQ(grid->cellText(0, 1), "работающий");
    auto* box = openEditor<QComboBox>(grid, grid->model()->index(0, 1));
    ASSERT_NE(box, nullptr);
    // The user picks a name, but what is stored is its key: "неработающий" puts 2 into COD_KAT,
    // and the shown name then follows from the new key.
    box->setCurrentIndex(box->findText("неработающий"));
    gui_test::commitEditor(box);
    EXPECT_EQ(f.patients.fieldByName("COD_KAT").asInteger(), 2);
    EXPECT_EQ(grid->cellText(0, 1), "неработающий");
}

TEST(Grid, EditButtonOfTheCurrentCellReportsItsColumn)
{
    GridForm f;
    const int fam = f.column("FAM");
    f.grid->column(fam).setEditButton(true);
    QSignalSpy clicked(f.grid, &ui::TDBGridEh::editButtonClicked);
    f.grid->setCurrentIndex(f.grid->model()->index(1, fam));
    const QRect cell = f.grid->visualRect(f.grid->model()->index(1, fam));
    // The button stands at the right edge of the cell, so the click lands three pixels inside that
    // edge, at half the height.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell.topRight() + QPoint(-3, cell.height() / 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), fam);
    // A third of the width left of the centre is about a sixth of the way in from the left edge,
    // well away from the button.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center() - QPoint(cell.width() / 3, 0));
    EXPECT_EQ(clicked.count(), 1) << "the rest of the cell is no button";
}

TEST(Grid, CopyPutsTheSelectionOnTheClipboard)
{
    GridForm f;
    f.grid->setMultiSelect(true);
    f.grid->clearColumns();
    // The indexes are looked up after the columns were cleared, since clearing may change which
    // column stands where.
    const int fam = f.column("FAM");
    const int vozr = f.column("VOZR");
    auto* selection = f.grid->selectionModel();
    // The grid may already have a selection, such as its current row; it is dropped so that only
    // the three cells below are copied.
    selection->clearSelection();
    selection->select(f.grid->model()->index(0, fam), QItemSelectionModel::Select);
    selection->select(f.grid->model()->index(0, vozr), QItemSelectionModel::Select);
    selection->select(f.grid->model()->index(2, fam), QItemSelectionModel::Select);
    f.grid->copySelection();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The copy covers the rows and columns that have a selected cell: row 1 is left out, and in
    // the last row the unselected birth date becomes an empty cell, which keeps the columns
    // aligned. Plain text parts cells with tabs and CSV with semicolons; both end each row with CR
    // LF.
    EXPECT_EQ(copied->text(), "Иванов\t01.02.1980\r\nСидоров\t\r\n");
    EXPECT_EQ(QString::fromUtf8(copied->data("text/csv")), "Иванов;01.02.1980\r\nСидоров;\r\n");
    EXPECT_TRUE(copied->html().contains("<td>Сидоров</td>"));
}

}  // namespace
