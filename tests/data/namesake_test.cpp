// The namesake question on the patient's surname, first name and patronymic.

#include "support/data/data_module_fixture.h"

#include "platform/db/error.h"
#include "platform/ui/message_box.h"

namespace {

// Fixture with two stored patients and a scripted answer in place of the message box. The question
// is raised from inside a field assignment, so a test sets answer before it calls typeName and can
// read asked right after.
class NamesakeTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        exec("insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR) values (101, 'Иванов', 'Иван', 'Иванович', '1980-02-01')");
        exec("insert into KARTA (NOM, FAM, IMJA, OTCH) values (103, 'Петров', 'Пётр', 'Петрович')");
        // The lambda holds this, so TearDown must put the previous service back before the fixture
        // dies. It reads answer at each call, which lets a test change the reply after SetUp.
        previous_ = ui::setMessageService([this](const ui::MessageRequest& request) {
            asked.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        ui::setMessageService(previous_);
        DataModuleTest::TearDown();
    }

    // Types the full name into the current patient row, one field after another.
    void typeName(const QString& fam, const QString& imja, const QString& otch)
    {
        // Order matters: on a new row only the patronymic, set last, completes the match with
        // Иванов Иван Иванович, so typing the three fields raises one question and not three.
        db::Query& card = dm->IBQuery1;
        card.fieldByName("FAM").setValue(fam);
        card.fieldByName("IMJA").setValue(imja);
        card.fieldByName("OTCH").setValue(otch);
    }

    std::vector<ui::MessageRequest> asked;
    ui::MsgResult answer = ui::MsgResult::Yes;

private:
    ui::MessageService previous_;
};

TEST_F(NamesakeTest, AFullNamesakeAsksOnceWithTheListOfNamesakes)
{
    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    typeName("Иванов", "Иван", "Иванович ");  // compared without the blanks around it

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, ui::MsgKind::Confirmation);
    EXPECT_EQ(asked[0].buttons, ui::mbYesNo);
    EXPECT_EQ(asked[0].text, QStringLiteral("В базе уже существуют полные однофамильцы: \n\r"
                                            "Иванов Иван Иванович дата.р. 01.02.1980\n\r"
                                            "\n\r Вы действительно хотите ввести \"двойника\"?"));
    // Yes keeps the namesake.
    EXPECT_EQ(dm->IBQuery1.state(), db::DataSetState::Insert);
    EXPECT_EQ(dm->IBQuery1.fieldByName("OTCH").asString(), "Иванович ");
}

TEST_F(NamesakeTest, EveryChangedFieldOfAFullNamesakeAsksAgain)
{
    exec("insert into KARTA (NOM, FAM, IMJA, OTCH) values (102, 'Иванов', 'Иван', 'Иванович')");
    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    typeName("Иванов", "Иван", "Иванович");
    // Writing the same surname again still counts as a change: typeName raised the first question,
    // this line raises the second.
    dm->IBQuery1.fieldByName("FAM").setValue("Иванов");
    ASSERT_EQ(asked.size(), 2u);
    // Both namesakes are listed; the one without a birth date shows none.
    EXPECT_TRUE(asked[1].text.contains("Иванов Иван Иванович дата.р. 01.02.1980\n\r"));
    EXPECT_TRUE(asked[1].text.contains("Иванов Иван Иванович дата.р. \n\r"));
}

TEST_F(NamesakeTest, NoDiscardsEveryUnsavedChangeOfThePatientRowSilently)
{
    answer = ui::MsgResult::No;
    openWith(dm->IBQuery1, "nom", 103);
    dm->IBQuery1.edit();
    // An edit outside the name, made before the question, shows that No drops the whole row's
    // changes and not just the three name fields.
    dm->IBQuery1.fieldByName("FONE").setValue("123");
    // Abort comes out of the assignment to OTCH. FAM and IMJA already hold the new values by then,
    // so the old ones seen below prove a real undo.
    EXPECT_THROW(typeName("Иванов", "Иван", "Иванович"), db::Abort);

    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(dm->IBQuery1.state(), db::DataSetState::Browse);
    EXPECT_EQ(dm->IBQuery1.fieldByName("FAM").asString(), "Петров");
    EXPECT_EQ(dm->IBQuery1.fieldByName("OTCH").asString(), "Петрович");
    EXPECT_TRUE(dm->IBQuery1.fieldByName("FONE").isNull());
    EXPECT_FALSE(dm->IBQuery1.updatesPending());
}

TEST_F(NamesakeTest, NoOnANewCardDropsTheNewRow)
{
    answer = ui::MsgResult::No;
    // No patient has number 0, so the set opens empty and the appended row is its only one; after
    // No it must be empty again.
    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    EXPECT_THROW(typeName("Иванов", "Иван", "Иванович"), db::Abort);
    EXPECT_EQ(dm->IBQuery1.state(), db::DataSetState::Browse);
    EXPECT_TRUE(dm->IBQuery1.isEmpty());
}

TEST_F(NamesakeTest, ThePatientIsNoNamesakeOfHimself)
{
    // Row 101 already bears this very name, so a search that did not leave out the current patient
    // would find it and ask.
    openWith(dm->IBQuery1, "nom", 101);
    dm->IBQuery1.edit();
    typeName("Иванов", "Иван", "Иванович");
    EXPECT_TRUE(asked.empty());
}

// The handlers run their own statements: a report walking IBSQL1 goes on
// where it was while the question is asked and diagnosis texts are computed.
TEST_F(NamesakeTest, AReportWalkingTheSharedStatementIsNotDisturbed)
{
    exec("insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20', 'Болезнь')");
    exec("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 101, 1)");
    db::Statement& report = dm->IBSQL1;
    // The walk must give 101 and then 103. The row appended below is not posted, so it cannot turn
    // up in between.
    report.setSql("select NOM from KARTA order by NOM");
    report.execQuery();
    EXPECT_EQ(report.fieldByName("NOM").asInteger(), 101);

    openWith(dm->IBQuery34, "nom", 101);
    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    typeName("Иванов", "Иван", "Иванович");
    ASSERT_EQ(asked.size(), 1u);

    report.next();
    ASSERT_FALSE(report.eof());
    EXPECT_EQ(report.fieldByName("NOM").asInteger(), 103);
}

}  // namespace
