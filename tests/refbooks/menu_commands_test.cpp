// The commands of the reference-book menu: each opens its book with its
// caption, dataset, mode and columns, and puts back what it changed.

#include "support/refbooks/refbook_fixture.h"

#include "app/main_window.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "refbooks/group_editor.h"
#include "refbooks/universal_book.h"
#include "settings/shared_settings.h"

#include <QGroupBox>
#include <memory>

namespace {

// One menu command and what its book must show. The tests below walk the table, so a new row is
// covered by both without further code.
struct BookCommand {
    const char* item;
    // A pointer to the member function, called on the fixture's window, so the handler runs
    // without going through the menu itself.
    void (TForm1::*handler)();
    // The value MenuMode must hold after the command. It need not follow the item's number: N34
    // uses 38, N46 uses 40 and N52 uses 7.
    int mode;
    const char* caption;
    // The object name of the query, compared with case, so "ibQuery64" and "IBQuery64" would be
    // different.
    const char* dataset;
    // Only the visible columns, in grid order and spelled exactly as the program shows them.
    QStringList titles;  // of the grid's columns
};

// Built once, on the first call, and returned by reference; the static list lives until the
// program ends, so callers can loop over it without a copy.
const std::vector<BookCommand>& bookCommands()
{
    static const std::vector<BookCommand> commands = {
        {"N28", &TForm1::N28Click, 28, "Справочник районов", "IBQuery14", {"Наименование"}},
        {"N30",
         &TForm1::N30Click,
         30,
         "Справочник страховых компаний",
         "IBQuery5",
         {"Наименование", "Наименование для поиска"}},
        {"N31", &TForm1::N31Click, 31, "Справочник ЛПУ", "IBQuery8", {"Наименование"}},
        {"N33", &TForm1::N33Click, 33, "Справочник категорий льгот", "IBQuery4", {"Наименование"}},
        {"N34", &TForm1::N34Click, 38, "Справочник лабораторных исследований", "IBQuery53", {"Наименование", "Код"}},
        {"N35",
         &TForm1::N35Click,
         35,
         "Справочник врачей",
         "IBQuery50",
         {"Фамилия", "Имя", "Отчество", "Квалификация"}},
        {"N43", &TForm1::N43Click, 43, "Справочник учетных групп", "IBQuery6", {"Уч.группа"}},
        {"N44", &TForm1::N44Click, 44, "Справочник диагнозов", "IBQuery22", {"Код", "Диагноз"}},
        {"N46",
         &TForm1::N46Click,
         40,
         "Справочник показателей лабораторных исследований",
         "IBQuery54",
         {"Наименование", "Ед.изм.", "Норма", "КОД", "Исследование"}},
        {"N52", &TForm1::N52Click, 7, "Дополнения к диагнозу", "IBQuery59", {"Выбрать", "Наименование", "№ пп"}},
        {"N53", &TForm1::N53Click, 8, "Справочник осложнений", "IBQuery63", {"Выбрать", "Натменование", "№ пп"}},
        {"N54", &TForm1::N54Click, 9, "Сопутствующие заболевания", "ibQuery64", {"Выбрать", "Наименование", "№ пп"}},
        {"N55", &TForm1::N55Click, 10, "Рекомендации", "IBQuery65", {"Выбрать", "Наименование", "№ пп"}},
        {"N56", &TForm1::N56Click, 14, "Справочник схем лечения", "IBQuery49", {"Выбрать", "Наименование"}},
        {"N81", &TForm1::N81Click, 81, "Профилактика инфекций", "IBQuery42", {"Наименование"}},
        {"N87", &TForm1::N87Click, 87, "Образование", "IBQuery100", {"Наименование"}},
        {"N88", &TForm1::N88Click, 88, "Социальное положение", "IBQuery35", {"Наименование"}},
        {"N90", &TForm1::N90Click, 90, "Тип контакта", "IBQuery31", {"Наименование"}},
        {"N91", &TForm1::N91Click, 91, "Группа учета", "IBQuery102", {"Наименование"}},
        {"N92", &TForm1::N92Click, 92, "Причина регистрации", "IBQuery72", {"Наименование"}},
        {"N93", &TForm1::N93Click, 93, "Причина снятия с учета", "IBQuery79", {"Наименование"}},
        {"N94", &TForm1::N94Click, 94, "Контингент учета", "IBQuery103", {"Наименование"}},
        {"N95", &TForm1::N95Click, 95, "Коды заражения", "IBQuery104", {"Код", "Наименование"}},
        {"N97", &TForm1::N97Click, 97, "Коды обследования", "IBQuery105", {"Код", "Наименование"}},
        {"N98", &TForm1::N98Click, 98, "Методика выявления", "IBQuery106", {"Наименование"}},
        {"N100", &TForm1::N100Click, 100, "Заболевание", "IBQuery107", {"Наименование"}},
        {"N86", &TForm1::N86Click, 86, "Стадия", "IBQuery108", {"Наименование"}},
        {"N101", &TForm1::N101Click, 101, "Состояние", "IBQuery109", {"Наименование"}},
        {"N29", &TForm1::N29Click, 29, "Мероприятия при беременности", "IBQuery111", {"Наитенование"}},
        {"N79", &TForm1::N79Click, 79, "Причины смерти", "IBQuery110", {"Наименование", "Код"}},
        {"N83",
         &TForm1::N83Click,
         83,
         "Справочник государств",
         "IBQuery73",
         {"Наименование", "1 - государства по-умолчанию"}},
        {"N85",
         &TForm1::N85Click,
         85,
         "Справочник территорий/областей",
         "IBQuery17",
         {"Наименование", "1 - территория по-умолчанию"}},
    };
    return commands;
}

class MenuCommandsTest : public RefbookTest {
protected:
    // The base fixture is ready before the window is built, and the window is destroyed before the
    // base is torn down, so the window lives entirely inside the base's lifetime. Keep the two
    // orders mirrored.
    void SetUp() override
    {
        RefbookTest::SetUp();
        mainWindow = std::make_unique<TForm1>();
    }
    void TearDown() override
    {
        mainWindow.reset();
        RefbookTest::TearDown();
    }

    std::unique_ptr<TForm1> mainWindow;
};

// Hidden columns are skipped and the rest keep their order: with three columns and the second one
// hidden, the first and third titles are returned.
QStringList titles(const ui::TDBGridEh& grid)
{
    QStringList out;
    for (int i = 0; i < grid.columnCount(); ++i)
        if (grid.column(i).visible())
            out << grid.column(i).title();
    return out;
}

TEST_F(MenuCommandsTest, EveryUniversalBookCommandOpensItsBook)
{
    for (const BookCommand& command : bookCommands()) {
        // Adds the menu item to each failure message in this pass, since all the commands share
        // the same checks.
        SCOPED_TRACE(command.item);
        // These are filled while the book is on screen. The handler closes the query before it
        // returns, so whether it was open can't be read afterwards.
        QString caption;
        QStringList shownTitles;
        bool open = false;
        // A new service for each command, so its list of shown dialogs holds this command's window
        // alone.
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            shownTitles = titles(*un_spr->DBGridEh1);
            open = SprQuery2->active();
            // The book is left as if cancelled, so the handler goes on to its clean-up.
            return int(QDialog::Rejected);
        });
        ((*mainWindow).*(command.handler))();
        // Fatal: if the book didn't open, or something else did, the values collected by the
        // script would mean nothing.
        ASSERT_EQ(modals.shown, QStringList({"un_spr"}));
        EXPECT_EQ(MenuMode, command.mode);
        EXPECT_EQ(caption, QString::fromUtf8(command.caption));
        // The shared pointers still refer to this command's query and source after the handler has
        // returned, which is why they can be checked here.
        EXPECT_EQ(SprQuery2->objectName(), command.dataset);
        EXPECT_EQ(un_spr->DBGridEh1->dataSource(), SprSource2);
        EXPECT_EQ(SprSource2->dataSet(), SprQuery2);
        EXPECT_TRUE(open);
        EXPECT_EQ(shownTitles, command.titles);
        // Together with `open` this covers both halves: the query was active while the book was
        // shown and is closed once the command ends.
        EXPECT_FALSE(SprQuery2->active());
    }
}

TEST_F(MenuCommandsTest, EveryUniversalBookShowsItsColumnTitlesWhole)
{
    for (const BookCommand& command : bookCommands()) {
        SCOPED_TRACE(command.item);
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog&) {
            // Checked while the book is shown, because the column widths only count as the user
            // sees them. The helper returns the titles that don't fit, so an empty list is a pass.
            EXPECT_EQ(gui_test::cutTitles(*un_spr->DBGridEh1), QStringList());
            return int(QDialog::Rejected);
        });
        ((*mainWindow).*(command.handler))();
    }
}

// The toolbar buttons share the handlers of their menu items; the template
// books show the text beside the names and are put back afterwards.
TEST_F(MenuCommandsTest, TemplateBooksShowTheirTextAndRestoreTheWindow)
{
    // Gives the second template book one row, so its memo has a known text to show.
    exec("insert into SHABL_KONS (N_SK, NAME, TEXT, VIB) values (1, 'Типовой', 'Решение консилиума', '1')");
    // Like BookCommand, but with the memo's caption and a pointer to the query, which the test
    // reopens after the window has closed.
    struct Template {
        void (TForm1::*handler)();
        int mode;
        const char* caption;
        const char* memoCaption;
        db::Query* book;
    };
    // Mode 29 is also the mode of N29 in the table above, so the mode alone doesn't identify a
    // book; the caption and the grid are checked as well.
    for (const Template& t : {Template{&TForm1::N51Click, 29, "Шаблоны осмотров", "Осмотр", &dm->IBQuery25},
                              Template{&TForm1::N80Click, 80, "Шаблоны консилиумов", "Консилиум", &dm->IBQuery71}}) {
        SCOPED_TRACE(t.caption);
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(t.caption));
            EXPECT_EQ(MenuMode, t.mode);
            EXPECT_EQ(titles(*un_spr->DBGridEh1), QStringList({"Наименование"}));
            EXPECT_TRUE(un_spr->Panel1->isVisible());
            EXPECT_EQ(un_spr->GroupBox1->title(), QString::fromUtf8(t.memoCaption));
            EXPECT_TRUE(un_spr->GroupBox2->isHidden());
            EXPECT_EQ(un_spr->DBMemo1->dataField(), "Text");
            EXPECT_TRUE(un_spr->isMaximized());
            // Only the consultation templates were given a row, so only their text can be
            // compared; the other book is checked for its layout alone.
            if (t.mode == 80) {
                EXPECT_EQ(un_spr->DBMemo1->toPlainText(), "Решение консилиума");
            }
            return int(QDialog::Rejected);
        });
        ((*mainWindow).*(t.handler))();
        // The same window object serves the other books too, so a panel left visible or a window
        // left maximized would carry over to the next command.
        EXPECT_TRUE(un_spr->Panel1->isHidden());
        EXPECT_FALSE(un_spr->isMaximized());
        // The command changes how the query's fields are shown, so the query is opened again to
        // read the field's state. VIB was not among the titles while the book was up, and it must
        // be visible again now.
        t.book->open();
        EXPECT_TRUE(t.book->fieldByName("VIB").visible);
        t.book->close();
    }
}

TEST_F(MenuCommandsTest, StandardsOfSignsEditTheDiagnosesOfTheCurrentSign)
{
    exec("insert into SP_PRIZ_DIAG (N_PRDIAG, NAME) values (100, 'Стадия')");
    exec("insert into DIAG7 (NOM7, KOD, NAME) values (200, 'B20', 'Болезнь')");
    // The link row names both rows inserted above, so it comes last: it ties diagnosis 200 to sign
    // 100. With sign 100 as the current one, the detail query has to return exactly this one
    // record.
    exec("insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (300, 200, 100)");
    gui_test::ScriptedModals modals;
    modals.answer([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Признаки диагнозов");
        EXPECT_EQ(MenuMode, 34);
        // The handler points the shared names at the data module's own queries and source, so they
        // are compared by address and not by name.
        EXPECT_EQ(SprQuery3, &dm->IBQuery38);
        EXPECT_EQ(SprQuery4, &dm->IBQuery40);
        EXPECT_EQ(SprSource5, &dm->DataSource22);
        EXPECT_EQ(dm->IBQuery40.recordCount(), 1);
        return int(QDialog::Rejected);
    });
    mainWindow->N32Click();
    // The form is deleted through a deferred delete, which waits for the event loop. The pending
    // deletes have to be run first, or Form12 could still be set when it is checked.
    gui_test::flushDeletes();
    EXPECT_EQ(Form12, nullptr);
}

}  // namespace
