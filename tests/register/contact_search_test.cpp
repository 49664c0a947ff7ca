// The contact search and the card's contact list it adds to.

#include "epid_fixture.h"

#include "platform/ui/db_grid.h"
#include "register/contact_search.h"
#include "register/patient_card.h"
#include "support/gui/gui_harness.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kPatients[] = {
    "insert into KARTA (NOM, FAM, IMJA, OTCH, UID) values (8, 'Иванов', 'Иван', 'Петрович', 'Аб-12')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, UID) values (9, 'ИВАНОВА', 'Анна', 'Львовна', 'Аб-13')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, UID) values (10, 'Ивашов', 'Илья', 'Ильич', 'Вг-1')",
};

// The card of patient 7 on its tab "Эпид.учет"; the register also holds
// Иванов Иван Петрович (8, "Аб-12"), ИВАНОВА Анна Львовна (9, stored in
// capitals, "Аб-13") and Ивашов Илья Ильич (10, "Вг-1").
class ContactSearchTest : public EpidCardTest {
protected:
    void SetUp() override
    {
        EpidCardTest::SetUp();
        for (const char* sql : kPatients)
            exec(QString::fromUtf8(sql));
        showEpidTab();
    }

    void TearDown() override
    {
        delete Form15;
        Form15 = nullptr;
        EpidCardTest::TearDown();
    }

    // "Найти" with the four boxes filled; the surnames found.
    QStringList search(const QStringList& typed)
    {
        TForm15& dialog = ui::ensureCreated(Form15);
        dialog.show();
        const QList<QLineEdit*> boxes{dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4};
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(typed.value(i));
        gui_test::click(dialog.BitBtn5);
        QStringList found;
        for (int row = 0; dialog.IBQuery1.active() && row < dialog.DBGridEh1->model()->rowCount(); ++row)
            found << dialog.DBGridEh1->cellText(row, 0);
        dialog.hide();
        return found;
    }

    // Adds a contact through the dialog as the user does: types the surname,
    // searches, double-clicks the patient's row.
    void addContact(const QString& surname, int row)
    {
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog&) {
            Form15->Edit1->setText(surname);
            gui_test::click(Form15->BitBtn5);
            ui::TDBGridEh* grid = Form15->DBGridEh1;
            grid->setCurrentIndex(grid->model()->index(row, 0));
            emit grid->doubleClicked(grid->currentIndex());
            EXPECT_FALSE(Form15->isVisible()) << "choosing closes the dialog";
            return int(QDialog::Accepted);
        });
        gui_test::click(card().BitBtn32);
    }
};

struct SearchCase {
    const char* name;
    QStringList typed;     // surname, first name, patronymic, epidemiological number
    QStringList surnames;  // found, in order
};

class ContactSearchCases : public ContactSearchTest, public ::testing::WithParamInterface<SearchCase> {};

// Each box's text is capitalised and compared as the start of the column.
TEST_P(ContactSearchCases, FindsByCapitalisedStart)
{
    EXPECT_EQ(search(GetParam().typed), GetParam().surnames);
}

INSTANTIATE_TEST_SUITE_P(Criteria, ContactSearchCases,
                         ::testing::Values(SearchCase{"LowerCaseSurname", {"ив"}, {"Иванов", "Ивашов"}},
                                           SearchCase{"UpperCaseSurname", {"ИВАН"}, {"Иванов"}},
                                           SearchCase{"TrimmedFirstName", {"", "  иван "}, {"Иванов"}},
                                           SearchCase{"Patronymic", {"", "", "ильи"}, {"Ивашов"}},
                                           SearchCase{
                                               "EpidemiologicalNumber", {"", "", "", "аб"}, {"ИВАНОВА", "Иванов"}},
                                           SearchCase{"AllCriteria", {"ив", "ил", "и", "вг"}, {"Ивашов"}},
                                           SearchCase{"NobodyMatches", {"Петр"}, {}}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(ContactSearchTest, TheFoundPatientsColumnsShowTheirTitlesWhole)
{
    ASSERT_FALSE(search({"ив"}).isEmpty());
    EXPECT_EQ(gui_test::cutTitles(*Form15->DBGridEh1), QStringList());
}

TEST_F(ContactSearchTest, NoCriterionAsksForOne)
{
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    EXPECT_TRUE(search({" ", "", "", ""}).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"Задайте значения для поиска!"});
}

TEST_F(ContactSearchTest, TheChosenPatientBecomesAContactOfTheCardsPatient)
{
    addContact("ив", 1);
    EXPECT_EQ(scalar("select count(*) from KONTAKT").toLongLong(), 1);
    EXPECT_EQ(scalar("select NOM || '>' || NOM_KONT from KONTAKT").toString(), "7>10");
    EXPECT_EQ(committed("select count(*) from KONTAKT where NOM = 7 and NOM_KONT = 10"), "1") << "committed at once";

    ui::TDBGridEh* contacts = card().DBGridEhKontakt;
    ASSERT_EQ(contacts->model()->rowCount(), 1);
    EXPECT_EQ(contacts->cellText(0, 0), "Вг-1");
    EXPECT_EQ(contacts->cellText(0, 2), "Ивашов Илья Ильич");
    EXPECT_FALSE(Form15->IBQuery1.active()) << "the dialog keeps no results once closed";
}

// The contact list is read again after the search: a deletion made in it
// before is stored, not undone.
TEST_F(ContactSearchTest, ADeletedContactStaysDeletedAfterAnotherIsAdded)
{
    exec("insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (100, 7, 8)");
    card().setActivePage(kEpidPage);
    ASSERT_EQ(card().DBGridEhKontakt->model()->rowCount(), 1);
    gui_test::click(card().BitBtn33);
    addContact("ивашов", 0);
    EXPECT_EQ(scalar("select list(NOM_KONT) from KONTAKT where NOM = 7").toString(), "10");
    EXPECT_EQ(card().DBGridEhKontakt->model()->rowCount(), 1);
}

TEST_F(ContactSearchTest, ChoosingWithNothingFoundOnlyCloses)
{
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog&) {
        gui_test::click(Form15->BitBtn1);
        EXPECT_FALSE(Form15->isVisible());
        return int(QDialog::Rejected);
    });
    gui_test::click(card().BitBtn32);
    EXPECT_EQ(scalar("select count(*) from KONTAKT").toLongLong(), 0);
}

}  // namespace
