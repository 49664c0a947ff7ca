// The card's laboratory tab: the pivot of results by date, adding,
// deleting and opening a study, the results dialog, the export of every
// date and the result sheets it prints.

#include "lab_fixture.h"

#include "data/data_module.h"
#include "platform/office/output_folder.h"
#include "platform/office/styles.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"
#include "platform/ui/db_grid.h"
#include "register/card_lab_pivot.h"
#include "register/lab_study_dialog.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"

#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// A date field's number is its zero-based position in the pivot: the indicator and the unit take 0
// and 1, so the first date is dat2. The name is matched without regard to case, and 0 means that
// the column is no date.
TEST(LabPivotColumns, ADateColumnIsNamedDatAndItsPosition)
{
    // The zeros cover the near misses: "dat" has no number, "data" has a letter where the number
    // belongs, and "dat1" would point at the unit column.
    const struct {
        const char* field;
        int column;
    } cases[] = {{"dat2", 2}, {"DAT5", 5}, {"dat13", 13}, {"Показатель", 0}, {"Ед.изм.", 0},
                 {"", 0},     {"dat", 0},  {"data", 0},   {"dat1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(patients::pivotDateColumn(QString::fromUtf8(c.field)), c.column) << c.field;
}

// Exports and printed sheets go to a temporary folder, and the opener only notes their paths in
// opened_. shownSheet() then reads the noted workbook back, so a test checks the cells of the
// written file without an office program being started.
class LabTabTest : public LabTest {
protected:
    void SetUp() override
    {
        LabTest::SetUp();
        // Without a valid folder the test stops here, before the output is pointed at a useless
        // path.
        ASSERT_TRUE(output_.isValid());
        office::setOutputFolder(output_.filePath("documents"));
        // The lambda holds this fixture's address, so it must be taken back in TearDown before the
        // fixture is destroyed.
        office::setOpener([this](const QString& path) { opened_ << path; });
    }

    void TearDown() override
    {
        // Both settings live outside the fixture. Left in place they would send a later test's
        // output to a deleted folder and its paths to a destroyed object.
        office::setOutputFolder(QString());
        office::setOpener(nullptr);
        LabTest::TearDown();
    }

    ui::TDBGridEh& pivotGrid() { return *Form7->DBGridEh11; }

    QStringList gridTitles()
    {
        QStringList titles;
        for (int column = 0; column < pivotGrid().columnCount(); ++column)
            titles << pivotGrid().column(column).title();
        return titles;
    }

    // The pivot as the grid shows it: one "name|unit|result|..." per row.
    QStringList gridRows()
    {
        // Empty cells are kept as empty strings, so the number of bars stays the same in each row:
        // an indicator without results under four dates reads "АСТ|Ед/л||||".
        QStringList rows;
        for (int row = 0; row < pivotGrid().model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < pivotGrid().columnCount(); ++column)
                cells << pivotGrid().cellText(row, column);
            rows << cells.join('|');
        }
        return rows;
    }

    // The cell is taken in row 0, so the pivot must have at least one row. Columns 0 and 1 are the
    // indicator and the unit; the dates start at 2.
    void selectColumn(int column) { pivotGrid().setCurrentIndex(pivotGrid().model()->index(0, column)); }

    // The one workbook shown since the last call, read back.
    office::Worksheet& shownSheet()
    {
        // A missing or a second document is reported here; value(0) then still yields a path, an
        // empty one if nothing was opened, instead of reading past the list.
        EXPECT_EQ(opened_.size(), 1);
        // Replacing book_ destroys the workbook read before, so a sheet or style reference from an
        // earlier call must not be used after this one.
        book_ = office::Workbook::fromTemplate(opened_.value(0));
        // The list is emptied so that the next call counts only the documents opened after this
        // one.
        opened_.clear();
        return book_->activeSheet();
    }
    // Valid only after shownSheet(), because book_ is null until then.
    office::StyleSheet& shownStyles() { return book_->styles(); }

    // Studies of method 2 on the first of each month from January 2024 on:
    // ALT "30", "31", ..., and AST only in the first one.
    QList<QDate> addStudies(int count)
    {
        // The count must be from 1 to 12: the month is i + 1, and the first date is needed after
        // the loop. With 6 the last study is 01.06.2024 with ALT "35".
        QList<QDate> dates;
        for (int i = 0; i < count; ++i) {
            dates << QDate(2024, i + 1, 1);
            addResult(2, 20, dates.last(), QString::number(30 + i));
        }
        addResult(2, 21, dates.first(), QStringLiteral("5.2"));
        // It shares method, indicator and date with patient 1's first ALT, so a pivot that forgot
        // to filter by patient would give itself away by the 77.
        addResult(2, 20, dates.first(), QStringLiteral("77"), 2);  // another patient's
        return dates;
    }

private:
    QTemporaryDir output_;
    QStringList opened_;
    std::unique_ptr<office::Workbook> book_;
};

// With six studies the window starts at March, so ALT shows 32 to 35. AST has its only result in
// January, outside the window, yet keeps its row with four empty cells. The label counts all six
// studies, not the four shown.
TEST_F(LabTabTest, ThePivotShowsTheLatestFourDatesOfTheMethodInItsIndicatorOrder)
{
    const struct {
        int dates;
        QStringList titles;
        QStringList rows;
    } cases[] = {
        {1, {"Показатель", "Ед.изм.", "01.01.2024"}, {"АЛТ|Ед/л|30", "АСТ|Ед/л|5.2"}},
        {4,
         {"Показатель", "Ед.изм.", "01.01.2024", "01.02.2024", "01.03.2024", "01.04.2024"},
         {"АЛТ|Ед/л|30|31|32|33", "АСТ|Ед/л|5.2|||"}},
        {6,
         {"Показатель", "Ед.изм.", "01.03.2024", "01.04.2024", "01.05.2024", "01.06.2024"},
         {"АЛТ|Ед/л|32|33|34|35", "АСТ|Ед/л||||"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dates);
        // The cases reuse the same dates, so the results of the case before must go first.
        exec(QStringLiteral("delete from LAB_ISSL_BOL"));
        addStudies(c.dates);
        showMethod(2);
        EXPECT_EQ(gridTitles(), c.titles);
        EXPECT_EQ(gridRows(), c.rows);
        const int shown = std::min(c.dates, 4);
        ASSERT_EQ(Form7->IBQuery3.fieldCount(), 2 + shown);
        // The last field's name carries its own index: with four dates it is field 5, named dat5;
        // with one date it is field 2, named dat2.
        EXPECT_EQ(Form7->IBQuery3.field(2 + shown - 1).fieldName().toLower(), QStringLiteral("dat%1").arg(1 + shown));
        EXPECT_EQ(Form7->Label86->text(), QStringLiteral("Всего %1 анализов").arg(c.dates));
        // The limit stays at four even when the method has fewer dates to show.
        EXPECT_EQ(LabLastDates, 4);
    }
    // The method has an indicator but no results, and an indicator alone makes no row.
    showMethod(3);
    EXPECT_EQ(gridTitles(), QStringList({"Показатель", "Ед.изм."}));
    EXPECT_TRUE(gridRows().isEmpty());
    EXPECT_EQ(Form7->Label86->text(), "Всего 0 анализов");
}

// Indicators that differ only at the end of their names are told apart:
// the indicator column is as wide as the longest name. The indicator and
// the unit stand on the button face, the dates are centred.
TEST_F(LabTabTest, TheIndicatorColumnShowsWholeNamesAndTheColumnsTheirLook)
{
    // One name is the beginning of the other, so a column cut to the shorter one would show two
    // rows that look alike.
    exec("update SP_PRIZ_LAB_ISSL set NAME = 'CD4-лимфоциты' where N_PRLAB = 29");
    exec("insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (30, 'CD4-лимфоциты, доля', '%')");
    // This row ties the new indicator to method 3, and NPP 2 puts it after CD4.
    exec("insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (3, 30, 2)");
    addResult(3, 29, QDate(2024, 1, 10), "520");
    addResult(3, 30, QDate(2024, 1, 10), "24");
    showMethod(3);

    ui::TDBGridEh& grid = pivotGrid();
    ASSERT_EQ(gridRows(), QStringList({"CD4-лимфоциты|кл/мкл|520", "CD4-лимфоциты, доля|%|24"}));
    // The comparison is strict because the cell needs some room besides the text itself.
    EXPECT_GT(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("CD4-лимфоциты, доля"));
    EXPECT_GE(grid.columnWidth(1), 80);
    EXPECT_GT(grid.columnWidth(1), grid.horizontalHeader()->fontMetrics().horizontalAdvance("Ед.изм."));
    EXPECT_GE(grid.columnWidth(2), 80);
    QAbstractItemModel& model = *grid.model();
    for (int column : {0, 1})
        EXPECT_EQ(model.index(0, column).data(Qt::BackgroundRole).value<QBrush>(), grid.palette().button()) << column;
    // A result cell brings no background of its own, which sets it apart from the two leading
    // columns.
    EXPECT_FALSE(model.index(0, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
}

// A study is added as one row with a NULL result for each indicator of the method, so method 1
// gives two rows and method 2 three. The date is taken only within the same method: 01.03.2024 is
// refused for method 2 and accepted for method 1.
TEST_F(LabTabTest, AddingAStudyWritesAnEmptyResultPerIndicatorUnlessTheDateIsTaken)
{
    const QDate taken(2024, 3, 1);
    addResult(2, 20, taken, QStringLiteral("30"));
    const struct {
        const char* name;
        int method;  // 0: the method list is empty
        QDate date;
        QStringList messages;
        QStringList added;
    } cases[] = {
        {"the date of a study of the method",
         2,
         taken,
         {"Невозможно добавить исследование.\nИзмените дату или метод исследования."},
         {}},
        {"the same date, another method", 1, taken, {}, {"1 1 2024-03-01 null", "1 2 2024-03-01 null"}},
        {"a new date",
         2,
         QDate(2024, 4, 2),
         {},
         {"2 20 2024-04-02 null", "2 21 2024-04-02 null", "2 22 2024-04-02 null"}},
        {"the date dialog cancelled", 2, QDate(), {}, {}},
        {"no method", 0, QDate(2024, 5, 1), {"Задайте метод исследования."}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the rows added by the case before have a NULL result. The "30" on the taken date
        // stays, as the first case depends on it.
        exec(QStringLiteral("delete from LAB_ISSL_BOL where RESULT is null"));
        if (c.method > 0)
            showMethod(c.method);
        else
            dm->IBQuery53.close();  // no method stands in the list
        gui_test::ScriptedMessages messages;
        for (int i = 0; i < c.messages.size(); ++i)
            messages.answer(ui::MsgResult::OK);
        gui_test::ScriptedModals modals;
        modals.answer(chooseDate(c.date));
        QStringList typed;
        // A second dialog is scripted only where a study is expected to be added.
        if (!c.added.isEmpty())
            modals.answer([&typed](QDialog&) {
                for (Form11->IBQuery2.first(); !Form11->IBQuery2.eof(); Form11->IBQuery2.next())
                    typed << Form11->IBQuery2.fieldByName("NAME").asString();
                // The results dialog is cancelled on purpose: the new rows must remain, as the
                // checks below expect them in the table and among the committed data.
                gui_test::click(Form11->Button3);
                return int(QDialog::Rejected);
            });
        gui_test::click(Form7->BitBtn19);
        EXPECT_EQ(messages.texts(), c.messages);
        // Joining text with NULL gives NULL in SQL, so without coalesce the whole line would be
        // lost and not just the result.
        EXPECT_EQ(column("select N_LISSL || ' ' || N_PRLAB || ' ' || DATE_ISSLED || ' ' || coalesce(RESULT, 'null') "
                         "from LAB_ISSL_BOL where RESULT is null order by N_LISSL, N_PRLAB"),
                  c.added);
        EXPECT_EQ(typed.size(), c.added.size()) << "the results dialog shows the new study";
        if (!c.added.isEmpty())
            EXPECT_EQ(committed("select count(*) from LAB_ISSL_BOL where RESULT is null"),
                      QString::number(c.added.size()));
    }
}

// Each result differs from the deleted study in one respect or belongs to it: two of the five are
// the study itself, the others differ by method, by patient or by date.
TEST_F(LabTabTest, DeletingAStudyRemovesOnlyThePatientsResultsOfTheMethodAndDate)
{
    const QDate day(2024, 3, 1);
    addResult(2, 20, day, QStringLiteral("30"));
    addResult(2, 21, day, QStringLiteral("31"));
    addResult(1, 1, day, QStringLiteral("140"));
    addResult(2, 20, day, QStringLiteral("77"), 2);
    addResult(2, 20, day.addDays(1), QStringLiteral("32"));
    showMethod(2);
    const QStringList before = storedResults();
    // Neither round may change anything: the first declines the question, the second confirms it
    // for a date that has no study.
    for (const auto& [answer, date] :
         {std::pair{ui::MsgResult::No, day}, std::pair{ui::MsgResult::Yes, QDate(2024, 6, 6)}}) {
        gui_test::ScriptedMessages messages;
        messages.answer(answer);
        gui_test::ScriptedModals modals;
        modals.answer(chooseDate(date));
        gui_test::click(Form7->BitBtn24);
        EXPECT_EQ(storedResults(), before);
    }
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::Yes);
    gui_test::ScriptedModals modals;
    modals.answer(chooseDate(day));
    gui_test::click(Form7->BitBtn24);
    EXPECT_EQ(messages.texts(), QStringList{"Вы уверены?"});
    // Both indicators of the study are gone, while the other method's result of that day and the
    // same method's result of the next day remain.
    EXPECT_EQ(storedResults(), QStringList({"1 1 2024-03-01 140", "2 20 2024-03-02 32"}));
    EXPECT_EQ(committed("select count(*) from LAB_ISSL_BOL where NOM = 2"), "1");
    // The pivot is rebuilt by the deletion itself; the test does not call showMethod() again.
    EXPECT_EQ(gridTitles(), QStringList({"Показатель", "Ед.изм.", "02.03.2024"}));
}

TEST_F(LabTabTest, ADoubleClickOnADateOpensItsResultsWhereOnlyTheResultIsTyped)
{
    addStudies(2);
    showMethod(2);
    gui_test::ScriptedModals modals;
    // The indicator's column opens nothing.
    selectColumn(0);
    // No dialog has been scripted yet, and the list of shown dialogs checked below must hold just
    // the one opened from the date.
    emit pivotGrid().doubleClicked(pivotGrid().currentIndex());
    // With two studies column 2 is January and column 3 is February, where ALT is "31".
    selectColumn(3);
    QStringList shown;
    modals.answer([&](QDialog&) {
        EXPECT_EQ(Form11->Label2->text(), "01.02.2024");
        // The dialog lists stored results, not all the method's indicators: AST has none in
        // February, so one row is expected.
        for (int row = 0; row < Form11->DBGridEh1->model()->rowCount(); ++row)
            shown << Form11->DBGridEh1->cellText(row, 0) + "|" + Form11->DBGridEh1->cellText(row, 1);
        EXPECT_TRUE(Form11->DBGridEh1->column(0).readOnly());
        EXPECT_TRUE(Form11->IBQuery2.fieldByName("NAME").readOnly);
        db::Query& results = Form11->IBQuery2;
        results.first();
        results.edit();
        results.fieldByName("RESULT").setAsString("44");
        gui_test::click(Form11->Button5);
        return int(QDialog::Accepted);
    });
    emit pivotGrid().doubleClicked(pivotGrid().currentIndex());
    EXPECT_EQ(modals.shown, QStringList{"Form11"});
    EXPECT_EQ(shown, QStringList{"АЛТ|31"});
    EXPECT_EQ(committed("select RESULT from LAB_ISSL_BOL where NOM = 1 and DATE_ISSLED = '2024-02-01'"), "44");
    // The saved value reaches the grid without a reload by the test, and January keeps its 30.
    EXPECT_EQ(gridRows().value(0), "АЛТ|Ед/л|30|44");
}

// A refused save keeps the dialog open with what was typed; a cancel drops it.
TEST_F(LabTabTest, AFailedSaveOfTheResultsKeepsTheEditsForARetry)
{
    addStudies(1);
    showMethod(2);
    // Updates of the table are refused from here on; the study was inserted before.
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "LAB_ISSL_BOL", "update", "результат отклонён");
    selectColumn(2);
    gui_test::ScriptedModals modals;
    modals.answer([&](QDialog& dialog) {
        db::Query& results = Form11->IBQuery2;
        results.first();
        results.edit();
        results.fieldByName("RESULT").setAsString("45");
        // The recorder covers only the save that is meant to fail, within this handler.
        gui_test::RecordedErrors errors;
        gui_test::click(Form11->Button5);
        EXPECT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages.value(0).contains("результат отклонён"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(results.fieldByName("RESULT").asString(), "45");
        // The edit is still held by the query, so the save could be tried again without typing
        // anew.
        EXPECT_TRUE(results.updatesPending());
        gui_test::click(Form11->Button3);
        EXPECT_FALSE(dialog.isVisible());
        return int(QDialog::Rejected);
    });
    emit pivotGrid().doubleClicked(pivotGrid().currentIndex());
    // The study also has an AST result on the same date, so the indicator is named to get a single
    // row.
    EXPECT_EQ(committed("select RESULT from LAB_ISSL_BOL where NOM = 1 and N_PRLAB = 20"), "30");
    EXPECT_EQ(gridRows().value(0), "АЛТ|Ед/л|30");
}

TEST_F(LabTabTest, ExportWritesEveryDateOfTheMethodAndTheTabKeepsItsLatestFour)
{
    const QList<QDate> dates = addStudies(6);
    showMethod(2);
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    Form7->findChild<QAction*>("Excel1")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    office::Worksheet& sheet = shownSheet();
    EXPECT_EQ(sheet.displayText(1, 1), "Биохимический анализ крови");
    EXPECT_EQ(sheet.displayText(2, 1), "Иванов Иван Иванович");
    QStringList header;
    // Two leading columns and six dates end at column 8; the ninth is read to prove that nothing
    // follows.
    for (int column = 1; column <= 9; ++column)
        header << sheet.displayText(4, column);
    EXPECT_EQ(header, QStringList({"Показатель", "Ед.изм.", "01.01.2024", "01.02.2024", "01.03.2024", "01.04.2024",
                                   "01.05.2024", "01.06.2024", ""}));
    EXPECT_EQ(sheet.displayText(5, 1), "АЛТ");
    EXPECT_EQ(sheet.displayText(5, 8), "35");
    // Column 3 is January, which the tab itself no longer shows.
    EXPECT_EQ(sheet.displayText(6, 3), "5.2");
    // Bilirubin has no results, so the table ends after ALT and AST.
    EXPECT_TRUE(sheet.displayText(7, 1).isEmpty());
    // The frame covers the whole table, empty cells included: AST has no result in June, yet its
    // cell has borders, and they stop at column 8.
    EXPECT_TRUE(shownStyles().hasThinBorders(sheet.formatAt(6, 8)));
    EXPECT_FALSE(shownStyles().hasThinBorders(sheet.formatAt(6, 9)));
    EXPECT_TRUE(shownStyles().isBold(sheet.formatAt(4, 8)));
    EXPECT_FALSE(shownStyles().isBold(sheet.formatAt(5, 1)));
    // The export reads six dates, but the tab must be left with its own four: March comes first,
    // and two leading fields plus four dates make six.
    EXPECT_EQ(gridTitles().value(2), "01.03.2024");
    EXPECT_EQ(Form7->IBQuery3.fieldCount(), 6);

    showMethod(3);
    gui_test::ScriptedMessages empty;
    empty.answer(ui::MsgResult::OK);
    Form7->findChild<QAction*>("Excel1")->trigger();
    EXPECT_EQ(empty.texts(), QStringList{"Нет данных."});
}

// The two methods have different sheets, so the date and the result are looked for in different
// cells. In the second case the later of two dates is chosen, which tells the selected date (31)
// from the first one (30).
TEST_F(LabTabTest, PrintingTakesTheSheetOfTheMethodForTheSelectedDate)
{
    addResult(1, 1, QDate(2024, 3, 1), QStringLiteral("141"));
    addStudies(2);
    const struct {
        int method;
        int column;
        int dateCell;  // column of the date in row 9
        int resultRow, resultColumn;
        const char* result;
    } cases[] = {{1, 2, 23, 18, 20, "141"}, {2, 3, 22, 18, 22, "31"}};
    for (const auto& c : cases) {
        // The method comes first, since rebuilding the pivot would not keep a column selected
        // before it.
        showMethod(c.method);
        selectColumn(c.column);
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        gui_test::click(Form7->RxSpeedButton2);
        office::Worksheet& sheet = shownSheet();
        EXPECT_EQ(sheet.displayText(9, c.dateCell), pivotGrid().column(c.column).title());
        EXPECT_EQ(sheet.displayText(c.resultRow, c.resultColumn), QString::fromUtf8(c.result));
    }
}

}  // namespace
