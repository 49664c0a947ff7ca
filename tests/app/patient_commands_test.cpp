/*
 * Tests the commands of the main window that open the patient list: the full list behind its
 * question (N7Click) and the search for duplicates (N14Click). SetUp() logs in as SYSDBA, a test
 * adds its cards, queues the answers and runs the command on Form1. The modal list, Form3, is read
 * by the scripted answer while it is open, because it closes its query when it closes.
 */
#include "support/app/register_session.h"

#include "app/main_window.h"
#include "register/patient_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QStringList>

using apptest::login;
using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

struct Card {
    int nom;
    const char* fam;
    const char* imja;
    const char* otch;
};

class PatientCommands : public apptest::RegisterSession {
protected:
    void SetUp() override
    {
        // Has to come first: the base class fills `database`, which is dereferenced in the next
        // statement.
        RegisterSession::SetUp();
        // One district, one institution and one doctor, each with key 1, which addCards() writes
        // into every card so that the list's joined columns have something to show.
        database->exec("insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный');"
                       "insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника №1');"
                       "insert into SP_VR (COD_VR, FAM) values (1, 'Смирнова');");
        writeSettings("SYSDBA", "");
        ScriptedModals modals;
        modals.answer(login("SYSDBA"));
        Form1->show();
    }

    void addCards(std::initializer_list<Card> cards)
    {
        QString sql;
        // The names are placed between the quotes as they are, so they must not contain an
        // apostrophe. All three go into one arg() call, which keeps a percent sign in one name
        // from being taken as the place of the next.
        for (const Card& card : cards)
            sql += QString("insert into KARTA (NOM, FAM, IMJA, OTCH, COD_RAION, KOD_LPU, COD_VR) "
                           "values (%1, '%2', '%3', '%4', 1, 1, 1);")
                       .arg(card.nom)
                       .arg(card.fam, card.imja, card.otch);
        database->exec(sql);
    }

    // Runs a command and returns the surname and first name of every row
    // the patient list shows, in its order.
    QStringList listedBy(void (TForm1::*command)())
    {
        QStringList rows;
        ScriptedModals modals;
        // Queued before the command runs, since the command does not return until the list is
        // closed. The answer walks through the rows from the first and then accepts the dialog.
        modals.answer([&rows](QDialog&) {
            db::Query& list = Form3->IBQuery2;
            for (list.first(); !list.eof(); list.next())
                rows << list.fieldByName("FAM").asString() + ' ' + list.fieldByName("IMJA").asString();
            return int(QDialog::Accepted);
        });
        (Form1->*command)();
        EXPECT_EQ(modals.shown, QStringList({"Form3"}));
        return rows;
    }
};

TEST_F(PatientCommands, NoToTheFullListLeavesTheListAlone)
{
    // Kept for comparison: after No, the command must not even have replaced the query's text.
    const QStringList designSql = Form3->IBQuery2.sql();
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::No);
    ScriptedModals modals;  // any dialog shown would fail the test
    Form1->N7Click();
    ASSERT_EQ(messages.texts(), QStringList({"Полный список пациентов слишком велик. Продолжить?"}));
    EXPECT_EQ(messages.shown.front().buttons, ui::mbYesNo);
    EXPECT_EQ(Form3->IBQuery2.sql(), designSql);
}

TEST_F(PatientCommands, FullListShowsEveryPatientByNameWithDistrictAndDoctor)
{
    // The cards are added out of order, so the expected order 3, 2, 1 can come only from the
    // query's sorting by surname and then first name.
    addCards(
        {{1, "Яковлев", "Пётр", "Ильич"}, {2, "Антонова", "Вера", "Павловна"}, {3, "Антонова", "Анна", "Юрьевна"}});
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::Yes);
    QStringList joined;
    ScriptedModals modals;
    modals.answer([&joined](QDialog&) {
        db::Query& list = Form3->IBQuery2;
        joined << list.fieldByName("RAION").asString() << list.fieldByName("LPU").asString()
               << list.fieldByName("VRACH").asString();
        return int(QDialog::Accepted);
    });
    Form1->N7Click();
    // The text is two lines, the select and its order clause; a line left over from an earlier
    // text would raise the count.
    EXPECT_EQ(Form3->IBQuery2.sql().size(), 2);
    EXPECT_EQ(Form3->IBQuery2.sql().last(), " Order by k.fam,k.imja,k.otch");
    EXPECT_EQ(joined, QStringList({"Центральный", "Поликлиника №1", "Смирнова"}));
    EXPECT_FALSE(Form3->IBQuery2.active());  // the list closes its query when it closes

    messages.answer(ui::MsgResult::Yes);
    EXPECT_EQ(listedBy(&TForm1::N7Click), QStringList({"Антонова Анна", "Антонова Вера", "Яковлев Пётр"}));
}

TEST_F(PatientCommands, DuplicatesShareSurnameAndTheFirstThreeLettersOfNameAndPatronymic)
{
    addCards({
        // Differ only after the third letter: both listed.
        {1, "Иванов", "Александр", "Петрович"},
        {2, "Иванов", "Алексей", "Петрович"},
        // "ё" and "е" are different letters.
        {3, "Петрова", "Алёна", "Ивановна"},
        {4, "Петрова", "Алена", "Ивановна"},
        // A name shorter than three letters matches every name it begins.
        {5, "Сидоров", "Ян", "Олегович"},
        {6, "Сидоров", "Янис", "Олегович"},
        // Surnames are compared with their case.
        {7, "Козлов", "Иван", "Ильич"},
        {8, "козлов", "Иван", "Ильич"},
        // Same name, another patronymic.
        {9, "Орлов", "Олег", "Иванович"},
        {10, "Орлов", "Олег", "Петрович"},
        // A card alone.
        {11, "Зайцев", "Глеб", "Андреевич"},
    });
    // "Александр" and "Алексей" share "Але", so both are listed. The match runs one way: "Ян"
    // begins "Янис", which lists card 5, but "Яни" does not begin "Ян", so card 6 is left out.
    // "Алё" and "Але" differ, as do "Ива" and "Пет" in the patronymics of cards 9 and 10.
    EXPECT_EQ(listedBy(&TForm1::N14Click), QStringList({"Иванов Александр", "Иванов Алексей", "Сидоров Ян"}));
    EXPECT_EQ(Form3->IBQuery2.sql().last(), " Order by k.fam,k.imja,k.otch");
}

// The list's own search binds parameters that the commands' texts do not
// have; the commands still open their lists.
TEST_F(PatientCommands, CommandsListAfterASearchOfTheList)
{
    addCards({{1, "Иванов", "Александр", "Петрович"}, {2, "Иванов", "Алексей", "Петрович"}});
    Form3->Edit2->setText("Иван");
    Form3->ComboBox1->setCurrentIndex(0);
    Form3->BitBtn5Click();
    // Makes sure that the search really ran and left the query open, as the commands below have to
    // cope with that state.
    ASSERT_TRUE(Form3->IBQuery2.active());

    EXPECT_EQ(listedBy(&TForm1::N14Click), QStringList({"Иванов Александр", "Иванов Алексей"}));
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::Yes);
    EXPECT_EQ(listedBy(&TForm1::N7Click), QStringList({"Иванов Александр", "Иванов Алексей"}));
}

}  // namespace
