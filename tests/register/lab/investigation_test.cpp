// The card's additional investigations and their dialog.

#include "lab_fixture.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lookup_combo_box.h"
#include "refbooks/universal_book.h"
#include "register/investigation_dialog.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"

#include <QPushButton>
#include <functional>

namespace {

// Both templates start with VIB '0', so a later count of rows with VIB = '1' finds a tick only if
// the book has stored it.
const char* const kRows[] = {
    "insert into SP_ISSLED (N_ISSL, NAME) values (1, 'Ультразвуковое исследование')",
    "insert into SP_ISSLED (N_ISSL, NAME) values (2, 'Рентгенологическое исследование')",
    "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (1, 1, 'УЗИ брюшной полости')",
    "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (2, 1, 'УЗИ щитовидной железы')",
    "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (3, 2, 'Флюорография')",
    "insert into SHABL_OBSLED (N_SO, N_ISSL, NAME, OPISAN, RESUME, VIB) "
    "values (1, 1, 'УЗИ: норма', 'Печень не увеличена.', 'Без патологии.', '0')",
    "insert into SHABL_OBSLED (N_SO, N_ISSL, NAME, OPISAN, RESUME, VIB) "
    "values (2, 2, 'Флюорография: норма', 'Легочные поля прозрачны.', 'Норма.', '0')",
    "insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME, VRACH) "
    "values (1, 1, 2, 3, '2024-02-01', 'прежнее описание', 'прежнее заключение', 'Петров')",
};

// Patient 1 has one investigation: a fluorography of 01.02.2024 (method 2,
// name 3). Methods: 1 "Ультразвуковое исследование" with two names and a
// template, 2 "Рентгенологическое исследование" with one name and a
// template.
class InvestigationTest : public LabTest {
protected:
    using Script = std::function<void(TForm13&)>;

    // The base class makes Form7 and opens the patient, so it has to run first. The rows go in
    // before the tab is shown because showing it loads the list the tests work on.
    void SetUp() override
    {
        LabTest::SetUp();
        for (const char* sql : kRows)
            exec(QString::fromUtf8(sql));
        Form7->TabSheet9Show();
    }

    // The row the dialog edits. Tests change it directly through the dataset instead of typing
    // into the dialog's controls.
    db::Query& investigation() { return dm->IBQuery56; }

    // Works the dialog opened by the card's add or double-click with
    // `script`; the script leaves it.
    void inDialog(bool isNew, const Script& script)
    {
        // The answer must be queued before the click, because the modal dialog runs inside that
        // click and control returns here only after it has closed. The script therefore has to
        // close the dialog itself, and dialog.result() then passes on the way it was left.
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            script(*Form13);
            return dialog.result();
        });
        if (isNew)
            gui_test::click(Form7->BitBtn25);
        else
            emit Form7->DBGridEh10->doubleClicked(Form7->DBGridEh10->currentIndex());
        EXPECT_EQ(modals.shown, QStringList{"Form13"});
    }

    void fill(const QDate& date, const QVariant& method, const QVariant& name)
    {
        db::Query& row = investigation();
        // A new investigation is already in an insert state and must not be switched to edit; an
        // existing one, or one just saved, is in Browse and needs edit() before its fields can be
        // set.
        if (row.state() == db::DataSetState::Browse)
            row.edit();
        // An invalid date leaves the field untouched, which is how a case stands for a date the
        // user never entered.
        if (date.isValid())
            row.fieldByName("DATE_OBSLED").setAsDate(date);
        // The method is set before the name, since a newly picked method empties N_ISSL2.
        row.fieldByName("N_ISSL").setValue(method);
        row.fieldByName("N_ISSL2").setValue(name);
    }

    // The investigations as the transaction holds them: "date method name description".
    QStringList stored()
    {
        // Without coalesce one NULL column would turn the whole line into NULL. A missing date
        // reads "-", a missing key 0, and a missing description leaves the line ending in a blank,
        // as in "2024-03-05 1 2 ".
        return column("select coalesce(DATE_OBSLED, '-') || ' ' || coalesce(N_ISSL, 0) || ' ' || "
                      "coalesce(N_ISSL2, 0) || ' ' || coalesce(OPISAN, '') from OBSLED order by N_OBSLED");
    }
};

TEST_F(InvestigationTest, SaveNamesWhatIsMissingAndStoresNothingUntilItIsComplete)
{
    const QString date = QStringLiteral("Не задана дата исследования");
    const QString method = QStringLiteral("Не задан метод исследования");
    const QString name = QStringLiteral("Не задано название исследования");
    // A key of 0 counts as missing just as NULL does: method 0 with name 1 still asks for the
    // method, and method 1 with name 0 for the name. The complete case has to stay last, because
    // the row it stores would raise the count for any case after it.
    const struct {
        const char* name;
        QDate date;
        QVariant method, investigationName;
        QStringList missing;
    } cases[] = {
        {"nothing", QDate(), QVariant(), QVariant(), {date, method, name}},
        {"a date", QDate(2024, 3, 5), QVariant(), QVariant(), {method, name}},
        {"a name of no method", QDate(), 0, 1, {date, method}},
        {"no name", QDate(2024, 3, 5), 1, 0, {name}},
        {"complete", QDate(2024, 3, 5), 1, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inDialog(true, [&](TForm13& dialog) {
            fill(c.date, c.method, c.investigationName);
            gui_test::ScriptedMessages messages;
            // An answer is queued only when a refusal is expected. All the missing items come in
            // one message, one per line, so a single answer is enough.
            if (!c.missing.isEmpty())
                messages.answer(ui::MsgResult::OK);
            gui_test::click(dialog.Button5);
            EXPECT_EQ(messages.texts(), c.missing.isEmpty() ? QStringList() : QStringList{c.missing.join('\n')});
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open after a save";
            gui_test::click(dialog.Button2);
        });
        Form7->Button5Click();
        // One row is the fixture's own investigation; the second appears only after the complete
        // case.
        const qint64 expected = c.missing.isEmpty() ? 2 : 1;
        EXPECT_EQ(committed("select count(*) from OBSLED"), QString::number(expected));
        EXPECT_EQ(dm->IBQuery52.recordCount(), expected);
    }
    EXPECT_EQ(stored().last(), "2024-03-05 1 2 ");
}

// An investigation the user leaves before a save stores nothing; one he
// saved stays whatever he does after.
TEST_F(InvestigationTest, ANewInvestigationLeftUnsavedLeavesNoRow)
{
    // The row counts include the fixture's investigation, so 1 means that nothing was added and 2
    // that the saved row stayed.
    const struct {
        const char* name;
        std::function<void(TForm13&)> leave;
        int rows;
    } cases[] = {
        {"cancel", [](TForm13& dialog) { gui_test::click(dialog.Button3); }, 1},
        {"exit", [](TForm13& dialog) { gui_test::click(dialog.Button2); }, 1},
        {"exit after a refused save",
         [](TForm13& dialog) {
             gui_test::ScriptedMessages messages;
             messages.answer(ui::MsgResult::OK);
             gui_test::click(dialog.Button5);
             gui_test::click(dialog.Button2);
         },
         1},
        {"cancel after a save",
         [this](TForm13& dialog) {
             // The save comes first and the edit after it, so cancel may drop only the later text.
             // The row stays with an empty description, as the last check of the test confirms.
             gui_test::click(dialog.Button5);
             investigation().edit();
             investigation().fieldByName("OPISAN").setAsString("не сохранено");
             gui_test::click(dialog.Button3);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case may have stored, so each case starts from the one row of
        // the fixture.
        exec("delete from OBSLED where N_OBSLED <> 1");
        inDialog(true, [&](TForm13& dialog) {
            // The new row belongs to the patient as soon as the dialog opens, before any field is
            // filled in.
            EXPECT_EQ(investigation().fieldByName("NOM").asInteger(), 1);
            // The case with the refused save is picked out by its name and gets no investigation
            // name, which is what makes its save fail. Renaming that case would break it.
            fill(QDate(2024, 3, 5), 1, QString::fromUtf8(c.name).contains("refused") ? QVariant() : QVariant(1));
            c.leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        Form7->Button5Click();
        EXPECT_EQ(committed("select count(*) from OBSLED"), QString::number(c.rows));
        EXPECT_EQ(stored().size(), c.rows);
    }
    EXPECT_EQ(stored().last(), "2024-03-05 1 1 ");
}

TEST_F(InvestigationTest, AnExistingInvestigationShowsItsOwnMethodsNamesAndAPickedMethodAsksForANameAgain)
{
    dm->IBQuery61.first();  // the method list on ultrasound, the investigation a fluorography
    inDialog(false, [&](TForm13& dialog) {
        EXPECT_TRUE(dialog.DBLookupComboboxEh2->isEnabled());
        EXPECT_EQ(dialog.DBLookupComboboxEh2->displayText(), "Флюорография");
        EXPECT_EQ(dialog.DBLookupComboboxEh1->displayText(), "Рентгенологическое исследование");
        const int ultrasound = dialog.DBLookupComboboxEh1->findText("Ультразвуковое исследование");
        gui_test::chooseItem(dialog.DBLookupComboboxEh1, ultrasound);
        EXPECT_EQ(investigation().fieldByName("N_ISSL").asInteger(), 1);
        EXPECT_TRUE(investigation().fieldByName("N_ISSL2").isNull());
        // findText gives -1 for a missing entry and 0 for the first one, so this asks for a
        // position after the first. The name list has switched to the names of method 1, and the
        // fluorography of method 2 is no longer in it.
        EXPECT_EQ(dialog.DBLookupComboboxEh2->findText("УЗИ щитовидной железы") > 0, true);
        EXPECT_EQ(dialog.DBLookupComboboxEh2->findText("Флюорография"), -1);
        gui_test::click(dialog.Button2);
    });
    // The picked method was never saved, so leaving with Button2 brings back method 2, name 3 and
    // the old description.
    EXPECT_EQ(stored(), QStringList{"2024-02-01 2 3 прежнее описание"});
}

// The templates offered are those of the investigation's own method,
// whatever the method list shows.
TEST_F(InvestigationTest, ATemplateOfTheInvestigationsMethodReplacesBothTextsAndIsSaved)
{
    dm->IBQuery61.first();
    inDialog(false, [&](TForm13& dialog) {
        // A second set of scripted modals, because the book opens on top of the dialog whose
        // script is still running.
        gui_test::ScriptedModals book;
        QStringList offered;
        book.answer([&](QDialog& shown) {
            // Collects the offered names before anything is ticked, since the tick closes the
            // choice. Only the template of method 2 may appear, although the method list stands on
            // method 1.
            for (SprQuery2->first(); !SprQuery2->eof(); SprQuery2->next())
                offered << SprQuery2->fieldByName("NAME").asString();
            return tickInBook({"Флюорография: норма"})(shown);
        });
        gui_test::click(dialog.BitBtn17);
        EXPECT_EQ(offered, QStringList{"Флюорография: норма"});
        EXPECT_TRUE(un_spr->Button2->isEnabled());
        // Leaves without pressing Button5, so the texts found committed below were saved by taking
        // the template itself.
        gui_test::click(dialog.Button2);
    });
    EXPECT_EQ(committed("select RESUME from OBSLED where N_OBSLED = 1"), "Норма.");
    EXPECT_EQ(stored(), QStringList{"2024-02-01 2 3 Легочные поля прозрачны."});
    EXPECT_EQ(committed("select count(*) from SHABL_OBSLED where VIB = '1'"), "0") << "the tick is not stored";
}

TEST_F(InvestigationTest, DeletingAsksAndRemovesTheCurrentInvestigation)
{
    // "No" has to come first: it must leave the single row in place for "Yes" to delete.
    for (const auto& [answer, rows] : {std::pair{ui::MsgResult::No, "1"}, std::pair{ui::MsgResult::Yes, "0"}}) {
        gui_test::ScriptedMessages messages;
        messages.answer(answer);
        gui_test::click(Form7->BitBtn26);
        EXPECT_EQ(messages.texts(), QStringList{"Вы уверены?"});
        EXPECT_EQ(committed("select count(*) from OBSLED"), rows);
    }
    EXPECT_TRUE(dm->IBQuery52.isEmpty());
    gui_test::click(Form7->BitBtn26);  // an empty list asks nothing
}

}  // namespace
