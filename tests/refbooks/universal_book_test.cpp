// The universal reference book: what closing returns in each mode, saving
// and its failure, sorting by the column titles, the search box and the
// template panel.

#include "support/refbooks/refbook_fixture.h"

#include "platform/db/query.h"
#include "platform/office/output_folder.h"
#include "platform/office/workbook.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "refbooks/book_commands.h"
#include "refbooks/universal_book.h"
#include "settings/shared_settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// One case of PickModeTest: what is stored, what the user ticks and what closing has to return.
struct PickCase {
    const char* title;
    int mode;
    // A pointer to a member, because the cases are listed without a data module at hand; the test
    // applies it to its own dm.
    db::DataSource TdmV::*source;
    QStringList seed;            // rows stored before the book opens
    // Counted in the order the book shows, which can differ from the order of the seed. Rows
    // already stored with VIB '1' are ticked without being listed here.
    std::vector<int> tickedNow;  // rows (from 0, in the book's order) the user ticks
    QString expected;            // SprResult after closing
    // Compared only in mode 18; in the other modes SprResult2 must keep its former value, so those
    // cases leave this out.
    QString expected2 = {};      // SprResult2 after closing in mode 18
};

// GoogleTest finds this overload by the argument type and prints the title of a failed case
// instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.title;
}

// Put into the results before a book opens. It tells a book that returned an empty text from one
// that did not touch the result.
const QString kUntouched = QStringLiteral("прежний результат");

std::vector<PickCase> pickCases()
{
    // "Бета" is ticked in the table and the user adds row 2, "Гамма". Stored and fresh ticks count
    // alike, so the result is "Бета, Гамма, " with the comma and blank kept after the last name.
    const QStringList additions = {
        "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (1, 'Альфа', 1, '0')",
        "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (2, 'Бета', 2, '1')",
        "insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (3, 'Гамма', 3, '0')",
    };
    // The modes differ in what they collect. Modes 7 and 14 put a comma and a blank after each
    // name, mode 10 a blank only. Mode 12 takes the text of the first ticked row, so "Текст Б" and
    // not "Текст В". Mode 18 fills both results, and with nothing ticked modes 7 and 17 return an
    // empty text.
    return {
        {"additions: every ticked name followed by a comma", 7, &TdmV::DataSource59, additions, {2}, "Бета, Гамма, "},
        {"additions with nothing ticked",
         7,
         &TdmV::DataSource59,
         {"insert into SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) values (1, 'Альфа', 1, '0')"},
         {},
         ""},
        {"recommendations: names followed by a blank",
         10,
         &TdmV::DataSource65,
         {"insert into SP_REKOM (N_REKOM, NAME, N_PP, VIB) values (1, 'Покой', 1, '1')",
          "insert into SP_REKOM (N_REKOM, NAME, N_PP, VIB) values (2, 'Диета', 2, '0')"},
         {1},
         "Покой Диета "},
        {"treatment schemes: in the book's order by name",
         14,
         &TdmV::DataSource49,
         {"insert into SP_SHEMA_LECH (N_SLECH, NAME, VIB) values (1, 'Схема Б', '1')",
          "insert into SP_SHEMA_LECH (N_SLECH, NAME, VIB) values (2, 'Схема А', '1')"},
         {},
         "Схема А, Схема Б, "},
        {"consilium template: only the first ticked text",
         12,
         &TdmV::DataSource71,
         {"insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (1, 'А', 'Текст А', '0')",
          "insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (2, 'Б', 'Текст Б', '1')",
          "insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (3, 'В', 'Текст В', '1')"},
         {},
         "Текст Б"},
        {"examination template with nothing ticked",
         17,
         &TdmV::DataSource25,
         {"insert into SHABL_OSMOTR (N_SH, NAME, TEXT, VIB) values (1, 'А', 'Осмотр А', '0')"},
         {},
         ""},
        {"investigation template: description and conclusion",
         18,
         &TdmV::DataSource60,
         {"insert into SHABL_OBSLED (N_SO, N_ISSL, NAME, OPISAN, RESUME, VIB) values (1, 5, 'А', 'Описание А', "
          "'Заключение А', '0')",
          "insert into SHABL_OBSLED (N_SO, N_ISSL, NAME, OPISAN, RESUME, VIB) values (2, 5, 'Б', 'Описание Б', "
          "'Заключение Б', '0')"},
         {1},
         "Описание Б",
         "Заключение Б"},
        {"a plain book leaves the result alone",
         28,
         &TdmV::DataSource14,
         {"insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')"},
         {},
         kUntouched},
    };
}

class UniversalBookTest : public RefbookTest {
protected:
    // Opens `source` in the book in `mode` and runs `script` while it is shown.
    void showBook(int mode, db::DataSource& source, const std::function<void(Tun_spr&)>& script)
    {
        // Holds one answer, so each call stands for exactly one showing of the book.
        gui_test::ScriptedModals modals;
        // Capturing the script by reference is enough, as the book is closed before this function
        // returns. The cast relies on the universal book being the dialog that takes the answer.
        modals.answer([&script](QDialog& dialog) {
            script(static_cast<Tun_spr&>(dialog));
            // The picks are returned although the dialog ends with Rejected: the callers of
            // showBook find them in SprResult.
            return int(QDialog::Rejected);
        });
        refbooks::showBook(int16_t(mode), QStringLiteral("Справочник"), source);
    }

    // Ticks a row counted from 0, while setRecNo counts from 1: row 2 is record 3. The record is
    // left in edit and not posted, so saving or closing must also take in a tick still being
    // edited.
    static void tick(db::Query& book, int row)
    {
        book.setRecNo(row + 1);
        book.edit();
        book.fieldByName("VIB").setAsString("1");
    }
};

class PickModeTest : public UniversalBookTest, public ::testing::WithParamInterface<PickCase> {};

// Runs one case from seeding to closing, then checks both results, the tick column and that the
// picking itself changed nothing in the table.
TEST_P(PickModeTest, ClosingReturnsWhatTheModeCollects)
{
    const PickCase& c = GetParam();
    for (const QString& sql : c.seed)
        exec(sql);
    // The investigation templates are those of one N_ISSL, and the mode 18 rows are seeded with 5.
    // The other cases do not use this query.
    dm->IBQuery60.paramByName("n_issl").setValue(5);
    SprResult = kUntouched;
    SprResult2 = kUntouched;
    db::DataSource& source = (*dm).*(c.source);
    db::Query& book = *source.dataSet();
    bool tickColumn = false;
    showBook(c.mode, source, [&](Tun_spr& window) {
        // Read while the book is open and checked later. The tick column must come first in every
        // picking mode and be absent from the plain book, mode 28.
        tickColumn = window.DBGridEh1->column(0).isCheckBox();
        for (int row : c.tickedNow)
            tick(book, row);
    });
    EXPECT_EQ(SprResult, c.expected);
    EXPECT_EQ(SprResult2, c.mode == 18 ? c.expected2 : kUntouched);
    EXPECT_EQ(tickColumn, c.mode != 28);
    EXPECT_FALSE(book.active());
    // Ticks given while picking are not stored.
    if (!c.tickedNow.empty()) {
        // Reopening reads the rows afresh. The first row the user ticked was seeded with '0', so a
        // '1' here would mean that the tick had reached the table.
        book.open();
        book.setRecNo(c.tickedNow.front() + 1);
        EXPECT_EQ(book.fieldByName("VIB").asString(), "0");
        book.close();
    }
}

// Test names may hold only letters, digits and underscores, so the titles cannot serve. The index
// keeps cases of the same mode apart, as in Mode7Case0 and Mode7Case1.
INSTANTIATE_TEST_SUITE_P(Modes, PickModeTest, ::testing::ValuesIn(pickCases()),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                             return "Mode" + std::to_string(info.param.mode) + "Case" + std::to_string(info.index);
                         });

// Mode 11 returns no text: each ticked sign becomes a new row in the query that SprQuery3 points
// to.
TEST_F(UniversalBookTest, VisitDiagnosesAreInsertedIntoTheVisit)
{
    exec("insert into KARTA (NOM, FAM) values (7, 'Иванов')");
    exec("insert into HIST_BOL (NOM_H, NOM) values (70, 7)");
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (1, 'Первый', '1')");
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (2, 'Второй', '0')");
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (3, 'Третий', '1')");
    // The card and then its visit are opened for patient 7. IBQuery67 is not opened by the test
    // itself, so the next check makes sure that it is active before the book inserts into it.
    openWith(dm->IBQuery1, "nom", 7);
    openWith(dm->IBQuery43, "nom", 7);
    ASSERT_TRUE(dm->IBQuery67.active());
    SprQuery3 = &dm->IBQuery67;
    SprResult = kUntouched;

    // The script is empty because the ticks come from the table: signs 1 and 3 are stored with VIB
    // '1', sign 2 is not.
    showBook(11, dm->DataSource66, [](Tun_spr&) {});

    db::Query& visitSigns = dm->IBQuery67;
    EXPECT_EQ(SprResult, kUntouched);
    EXPECT_EQ(visitSigns.state(), db::DataSetState::Insert);  // the caller saves the last one
    // Two rows are expected, counting the last one, which is still being inserted. The loop needs
    // this number to be right, hence ASSERT.
    ASSERT_EQ(visitSigns.recordCount(), 2);
    QStringList inserted;
    for (int row = 0; row < visitSigns.recordCount(); ++row) {
        visitSigns.setRecNo(row + 1);
        // The keys of the visit and the patient, 70 and 7, must be in each new row, although the
        // book shows only the list of signs.
        EXPECT_EQ(visitSigns.fieldByName("NOM_H").asInteger(), 70);
        EXPECT_EQ(visitSigns.fieldByName("NOM").asInteger(), 7);
        inserted << visitSigns.fieldByName("N_PRBOL").asString();
    }
    // Which sign is inserted first does not matter here, only that both ticked ones are there.
    inserted.sort();
    EXPECT_EQ(inserted, QStringList({"1", "3"}));
}

TEST_F(UniversalBookTest, AResultTheCallerRefusesIsShownAndTheBookStillCloses)
{
    exec("insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (1, 'Первый', '1')");
    SprQuery3 = &dm->IBQuery67;  // the visit's signs are not open
    gui_test::RecordedErrors errors;
    showBook(11, dm->DataSource66, [](Tun_spr&) {});
    // The failure is reported once and must not keep the book open: the window is hidden and its
    // query closed as after a normal closing.
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_FALSE(un_spr->isVisible());
    EXPECT_FALSE(dm->IBQuery66.active());
}

TEST_F(UniversalBookTest, RememberStoresAndClosingDropsWhatWasNotStored)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (2, 'Северный')");
    db::Query& book = dm->IBQuery14;
    showBook(28, dm->DataSource14, [&](Tun_spr& window) {
        // The rows are found by key, since the book lists them by name and a changed name may move
        // them.
        book.locate("COD_RAION", {1});
        book.edit();
        book.fieldByName("NAME").setAsString("Южный");
        // Stores the first change and leaves the book open for the second, which is never stored.
        gui_test::click(window.Button2);
        EXPECT_TRUE(book.active());
        book.locate("COD_RAION", {2});
        book.edit();
        book.fieldByName("NAME").setAsString("Забытый");
    });
    EXPECT_EQ(column("select NAME from SP_RAION order by COD_RAION"), QStringList({"Южный", "Северный"}));
    // The second reading follows a commit: the forgotten name must not have been waiting in the
    // transaction to be written later.
    dm->IBTransaction1.commitRetaining();
    EXPECT_EQ(column("select NAME from SP_RAION order by COD_RAION"), QStringList({"Южный", "Северный"}));
}

// Schemes ticked from the menu and stored are ticked when the card asks.
TEST_F(UniversalBookTest, StoredTicksStayAndTheTickColumnOutlastsTheSave)
{
    exec("insert into SP_SHEMA_LECH (N_SLECH, NAME, VIB) values (1, 'Схема А', '0')");
    db::Query& schemes = dm->IBQuery49;
    bool tickColumn = false;
    showBook(14, dm->DataSource49, [&](Tun_spr& window) {
        // Here the tick is stored with Button2, unlike the ticks in PickModeTest, which vanish
        // when the book closes.
        tick(schemes, 0);
        gui_test::click(window.Button2);
        tickColumn = window.DBGridEh1->column(0).isCheckBox();
    });
    EXPECT_TRUE(tickColumn);
    EXPECT_EQ(column("select VIB from SP_SHEMA_LECH"), QStringList({"1"}));
    // Nothing is ticked in this showing, so "Схема А, " can come only from the stored tick.
    showBook(14, dm->DataSource49, [](Tun_spr&) {});
    EXPECT_EQ(SprResult, "Схема А, ");
}

TEST_F(UniversalBookTest, AFailedSaveShowsTheErrorAndDiscardsTheEdits)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')");
    // The constraint has a name of its own so that the test can recognise the database's message
    // in the error shown.
    exec("alter table SP_RAION add constraint SP_RAION_NOT_BAD check (NAME <> 'Плохой')");
    db::Query& book = dm->IBQuery14;
    gui_test::RecordedErrors errors;
    QString shownAfter;
    showBook(28, dm->DataSource14, [&](Tun_spr& window) {
        book.edit();
        book.fieldByName("NAME").setAsString("Плохой");
        gui_test::click(window.Button2);
        // Taken while the book is still open, because closing it closes the query as well.
        shownAfter = book.fieldByName("NAME").asString();
        EXPECT_TRUE(book.active());
        // The refused edit is not kept for correction: the old name is back and nothing is
        // pending, so closing has nothing left to fail on.
        EXPECT_FALSE(book.updatesPending());
    });
    // ASSERT, because the next line takes the first message and there must be one.
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.front().contains("SP_RAION_NOT_BAD")) << errors.messages.front().toStdString();
    EXPECT_EQ(shownAfter, "Центральный");
    EXPECT_EQ(column("select NAME from SP_RAION"), QStringList({"Центральный"}));
}

TEST_F(UniversalBookTest, CancelDiscardsTheUnsavedChanges)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')");
    db::Query& book = dm->IBQuery14;
    showBook(28, dm->DataSource14, [&](Tun_spr& window) {
        book.edit();
        book.fieldByName("NAME").setAsString("Другой");
        // Leaves two kinds of unsaved change: a posted edit and a new row still being entered.
        // Cancel has to undo both, which brings the count back to 1 and the old name with it.
        book.post();
        book.append();
        gui_test::click(window.Button4);
        EXPECT_EQ(book.recordCount(), 1);
        EXPECT_EQ(book.fieldByName("NAME").asString(), "Центральный");
        EXPECT_FALSE(book.updatesPending());
    });
}

// The names of the book's rows in the order the grid shows them.
QStringList shownNames(db::Query& book, const QString& field)
{
    QStringList names;
    // The texts are read by row number and the current record stays where it is, so the helper can
    // be called between clicks.
    for (int row = 0; row < book.recordCount(); ++row)
        names << book.displayTextAt(row, book.fieldByName(field).index());
    return names;
}

TEST_F(UniversalBookTest, TitleClicksSortUpThenDownAndTheDesignOrderComesBack)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Бета')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (2, 'Альфа')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (3, 'Гамма')");
    db::Query& book = dm->IBQuery14;
    // The last line of the SQL holds the order. Title clicks replace it, and closing has to bring
    // this one back.
    const QString designLine = book.sql().last();
    showBook(28, dm->DataSource14, [&](Tun_spr& window) {
        ui::TDBGridEh* grid = window.DBGridEh1;
        const int nameColumn = grid->columnIndex("NAME");
        ASSERT_GE(nameColumn, 0);
        gui_test::clickTitle(grid, nameColumn);
        EXPECT_EQ(shownNames(book, "NAME"), QStringList({"Альфа", "Бета", "Гамма"}));
        gui_test::clickTitle(grid, nameColumn);
        EXPECT_EQ(shownNames(book, "NAME"), QStringList({"Гамма", "Бета", "Альфа"}));
        EXPECT_TRUE(book.sql().last().contains("DESC"));
        // A click with Shift removes the order: the last line becomes blank, while the book stays
        // open with all three rows.
        gui_test::clickTitle(grid, nameColumn, Qt::ShiftModifier);
        EXPECT_TRUE(book.active());
        EXPECT_EQ(book.sql().last().trimmed(), "");
        EXPECT_EQ(book.recordCount(), 3);
        // Sorts once more, so that the book closes with an order of the user's in place and there
        // is something to undo.
        gui_test::clickTitle(grid, nameColumn);
    });
    EXPECT_EQ(book.sql().last(), designLine);
    // The rows were added as Бета, Альфа, Гамма, so getting them by name shows that the design
    // order is at work and not the order of entry.
    book.open();
    EXPECT_EQ(shownNames(book, "NAME"), QStringList({"Альфа", "Бета", "Гамма"}));
}

// The report lists shown in the book name their columns with quoted
// aliases that hold blanks.
TEST_F(UniversalBookTest, SortingAListWithQuotedAliasesGivesValidSql)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Бета')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (2, 'Альфа')");
    db::Query& list = dm->IBQuery99;
    // The select stands on the first line because sorting rewrites the last one; on a single line
    // it would be overwritten by the first click.
    list.setSql(QStringList{"select COD_RAION as \"Код района\", NAME as \"Район участка\" from SP_RAION", ""});
    gui_test::RecordedErrors errors;
    showBook(104, dm->DataSource99, [&](Tun_spr& window) {
        // Column 1 is "Район участка". An order by this name is valid SQL only if the alias is
        // quoted, as it holds a blank.
        gui_test::clickTitle(window.DBGridEh1, 1);
        EXPECT_TRUE(list.active());
        EXPECT_EQ(shownNames(list, "Район участка"), QStringList({"Альфа", "Бета"}));
        gui_test::clickTitle(window.DBGridEh1, 1);
        EXPECT_EQ(shownNames(list, "Район участка"), QStringList({"Бета", "Альфа"}));
    });
    // A wrongly built order would fail when the list is reopened and appear here as an error.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join("\n").toStdString();
}

TEST_F(UniversalBookTest, SearchMovesToTheFirstRowStartingWithTheText)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (10, 'Альфа')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (25, 'Бета')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (37, 'берег')");
    db::Query& book = dm->IBQuery14;
    // The search works on the current column, so the code column has to be in the grid before the
    // test can move to it.
    book.fieldSettings("COD_RAION").visible = true;
    showBook(28, dm->DataSource14, [&](Tun_spr& window) {
        EXPECT_TRUE(window.Edit1->isHidden());
        gui_test::click(window.Button3);
        EXPECT_TRUE(window.Edit1->isVisible());
        EXPECT_TRUE(window.Label1->isVisible());
        ui::TDBGridEh* grid = window.DBGridEh1;
        // Chooses the column to be searched.
        grid->setCurrentIndex(grid->model()->index(0, grid->columnIndex("NAME")));
        // Letter case is ignored: "БЕР" passes over "Бета" and finds "берег".
        window.Edit1->setText("БЕР");
        EXPECT_EQ(book.fieldByName("NAME").asString(), "берег");
        window.Edit1->setText("Я");  // no row matches: nothing moves
        EXPECT_EQ(book.fieldByName("NAME").asString(), "берег");
        // An empty text is not treated as a failed search: it goes back to the first row.
        window.Edit1->setText("");
        EXPECT_EQ(book.recNo(), 1);
        // A number column is searched by its text.
        grid->setCurrentIndex(grid->model()->index(0, grid->columnIndex("COD_RAION")));
        // Of 10, 25 and 37 only 25 starts with "2", so the text of the number is compared and not
        // its value.
        window.Edit1->setText("2");
        EXPECT_EQ(book.fieldByName("COD_RAION").asInteger(), 25);
        // The box must have the focus before it can lose it; losing it is what hides the box and
        // disables its label.
        gui_test::focus(window.Edit1);
        gui_test::leave(window.Edit1);
        EXPECT_TRUE(window.Edit1->isHidden());
        EXPECT_FALSE(window.Label1->isEnabled());
    });
}

TEST_F(UniversalBookTest, ExaminationTemplateCanBeCorrectedBeforePicking)
{
    exec("insert into SHABL_OSMOTR (N_SH, NAME, TEXT, VIB) values (1, 'Общий', 'Жалоб нет', '1')");
    // Disabled beforehand, so that the later check proves that Button5 enables it.
    un_spr->Button2->setEnabled(false);
    showBook(17, dm->DataSource25, [&](Tun_spr& window) {
        EXPECT_TRUE(window.Button5->isVisible());
        EXPECT_TRUE(window.Panel1->isHidden());
        gui_test::click(window.Button5);
        EXPECT_TRUE(window.Panel1->isVisible());
        // An examination template has a single text. The second box is for the conclusion, which
        // only investigation templates have.
        EXPECT_TRUE(window.GroupBox2->isHidden());
        EXPECT_EQ(window.GroupBox1->title(), "Осмотр");
        EXPECT_EQ(window.DBMemo1->toPlainText(), "Жалоб нет");
        EXPECT_TRUE(window.Button2->isEnabled());
        EXPECT_TRUE(window.isMaximized());
    });
    EXPECT_EQ(SprResult, "Жалоб нет");
    // The window is shared with the other tests, so the panel and the maximized state are put back
    // by hand.
    un_spr->hideTemplatePanel();
    un_spr->setWindowState(Qt::WindowNoState);
}

TEST_F(UniversalBookTest, CtrlEExportsTheGridToAWorkbook)
{
    exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')");
    exec("insert into SP_RAION (COD_RAION, NAME) values (2, 'Северный')");
    // The workbook is written to a folder that is deleted at the end of the test, so it has to be
    // read before then.
    QTemporaryDir folder;
    office::setOutputFolder(folder.path());
    QStringList opened;
    // The opener only notes the path, so no program is started; the previous one is kept to be put
    // back.
    const office::Opener previous = office::setOpener([&opened](const QString& path) { opened << path; });
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);  // "Закрыть EXCEL?"
    showBook(28, dm->DataSource14, [](Tun_spr& window) {
        // The shortcut is sent to the grid, which must have the focus as it would for a user.
        gui_test::focus(window.DBGridEh1);
        QTest::keyClick(window.DBGridEh1, Qt::Key_E, Qt::ControlModifier);
    });
    // Both settings are restored before the first ASSERT, as a failed one would leave the test and
    // pass them on to the next.
    office::setOpener(previous);
    office::setOutputFolder(QString());

    ASSERT_EQ(opened.size(), 1);
    const auto book = office::Workbook::fromTemplate(opened.front());
    office::Worksheet& sheet = book->activeSheet();
    // Row 1 holds the column titles and the data start in row 2, in the order of the book:
    // "Северный" comes before "Центральный", although its code is higher.
    EXPECT_EQ(sheet.displayText(1, 1), "Наименование");
    EXPECT_EQ(sheet.displayText(2, 1), "Северный");
    EXPECT_EQ(sheet.displayText(3, 1), "Центральный");
}

}  // namespace
