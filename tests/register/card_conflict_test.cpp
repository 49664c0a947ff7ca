// The patient card on a Firebird server: another client changes the same
// card, or the server drops the card's connection.

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/server_link.h"
#include "platform/db/statement.h"
#include "platform/ui/db_grid.h"
#include "register/lab_study_dialog.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "support/db/register_schema.h"
#include "support/gui/gui_harness.h"
#include "support/program/program_state.h"

#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace {

const char* const kPatient[] = {
    "insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', 'Болезнь')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, COD_KAT, PR_LIVE, COD_RAION, KOD_LPU, PRIZ_UCH, NOM_POL) "
    "values (1, 'Орлов', 'Олег', 'Олегович', '1970-05-01', 1, '0', 1, 1, '0', '123')",
    "insert into KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) values (1, 1, '2010-01-01')",
    "insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (1, 1, '1')",
    "insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (1, 1, '0')",
    "insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, VACCINA) values (1, 1, '2011-01-01', 'первая')",
    "insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, VACCINA) values (2, 1, '2012-01-01', 'вторая')",
};

// Another program on the same register: its own connection and transaction.
struct OtherClient {
    OtherClient(const QString& name, const QStringList& params)
    {
        database.databaseName = name;
        database.params = params;
        database.defaultTransaction = &transaction;
        transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
        database.open();
    }
    void run(const QString& sql)
    {
        statement.close();
        statement.setSql(sql);
        statement.execQuery();
    }
    QString text(const QString& sql)
    {
        run(sql);
        return statement.field(0).asString();
    }
    db::Database database;
    db::Transaction transaction{"other", &database};
    db::Statement statement{"other", &database, &transaction};
};

// Patient 1's card, opened by "Исправить" in this program's data module
// on a server database that another program (`other`, SYSDBA) also uses.
class CardOnServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = testsupport::serverSettings();
        if (!server_) {
            if (testsupport::serverRequired())
                FAIL() << "FB_TEST_HOST is not set";
            GTEST_SKIP() << "no Firebird server (FB_TEST_HOST is not set)";
        }
        sdb_.emplace(*server_, testsupport::registerSchemaText());
        other_.emplace(sdb_->databaseName(), sdb_->sysdbaParams());
        for (const char* sql : kPatient)
            other_->run(QString::fromUtf8(sql));
        other_->transaction.commit();
        module_.emplace();
        dmV = &*module_;
        dmV->IBDatabase1.databaseName = sdb_->databaseName();
        dmV->IBDatabase1.params = sdb_->sysdbaParams();
        dmV->IBDatabase1.loginPrompt = false;
        dmV->IBDatabase1.open();
        Form7 = new TForm7;
        Form3 = new TForm3;
        Form3->IBQuery2.open();
    }

    void TearDown() override
    {
        db::Database::setLoginProvider(nullptr);
        delete Form3;
        Form3 = nullptr;
        delete Form7;
        Form7 = nullptr;
        dmV = nullptr;
    }

    // Shows the card as the list does and works it with `script`, which closes it.
    void editPatient(const std::function<void(TForm7&)>& script)
    {
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            script(static_cast<TForm7&>(dialog));
            EXPECT_FALSE(dialog.isVisible()) << "the script left the card open";
            return int(QDialog::Rejected);
        });
        Form3->BitBtn3Click();
    }

    // Cuts the card's connection as an administrator does.
    void cutCardsConnection()
    {
        db::Statement id("id", &dmV->IBDatabase1);
        id.setSql("select current_connection from rdb$database");
        id.execQuery();
        other().run("delete from mon$attachments where mon$attachment_id = " + id.field(0).asString());
        other().transaction.commit();  // the monitoring tables are read once per transaction
    }

    OtherClient& other() { return *other_; }
    db::Query& patient() { return dmV->IBQuery1; }

    const testsupport::ProgramState program_;
    std::optional<testsupport::ServerSettings> server_;
    std::optional<testsupport::TempServerDatabase> sdb_;
    std::optional<OtherClient> other_;
    std::optional<TdmV> module_;
    gui_test::RecordedErrors errors_;
};

TEST_F(CardOnServer, ASecondClientIsToldAndKeepsItsChangesForTheNextSave)
{
    editPatient([&](TForm7& card) {
        // The other client changes the same row and has not committed yet.
        other().run("update KARTA set FONE = '111' where NOM = 1");
        patient().edit();
        patient().fieldByName("NOM_POL").setAsString("456");
        gui_test::click(card.Button5);
        EXPECT_EQ(errors_.messages.size(), 1);
        EXPECT_TRUE(errors_.messages.value(0).contains("другой пользователь"))
            << errors_.messages.value(0).toStdString();
        EXPECT_EQ(patient().fieldByName("NOM_POL").asString(), "456");
        EXPECT_TRUE(patient().updatesPending());

        other().transaction.commit();
        gui_test::click(card.Button5);
        EXPECT_EQ(errors_.messages.size(), 1);
        gui_test::click(card.Button2);
    });
    // The save wrote only the policy number: the other client's phone stays.
    EXPECT_EQ(other().text("select NOM_POL || ' ' || FONE from KARTA where NOM = 1"), "456 111");
}

// The server drops the card's connection while the card is open: each try
// is told, the edits stay for the save that connects again, and
// "Отменить" closes the card whatever the connection does.
TEST_F(CardOnServer, ALostConnectionIsToldTheEditsStayAndCancelStillCloses)
{
    editPatient([&](TForm7& card) {
        patient().edit();
        patient().fieldByName("NOM_POL").setAsString("456");
        cutCardsConnection();
        gui_test::click(card.Button5);
        EXPECT_EQ(errors_.messages.size(), 1);
        EXPECT_TRUE(errors_.messages.value(0).startsWith("Соединение с базой данных потеряно"))
            << errors_.messages.value(0).toStdString();
        EXPECT_EQ(patient().fieldByName("NOM_POL").asString(), "456");
        EXPECT_TRUE(patient().updatesPending());

        gui_test::click(card.Button5);  // connects again and stores the edit
        EXPECT_EQ(errors_.messages.size(), 1);
        EXPECT_EQ(other().text("select NOM_POL from KARTA where NOM = 1"), "456");

        // Cut again; this time connecting again asks for the password, and
        // the user cannot give it.
        patient().edit();
        patient().fieldByName("FONE").setAsString("999");
        cutCardsConnection();
        dmV->IBDatabase1.loginPrompt = true;
        db::Database::setLoginProvider([](db::LoginRequest&) { return false; });
        gui_test::click(card.Button2);  // the closing save fails: the card stays, the edit with it
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(patient().fieldByName("FONE").asString(), "999");
        gui_test::click(card.Button3);
        EXPECT_FALSE(card.isVisible()) << "\"Отменить\" closes the card with the connection gone";
        EXPECT_EQ(errors_.messages.size(), 3)
            << "one message for \"Отменить\": " << errors_.messages.join("|").toStdString();
        // The list reads its rows again: the user logs in anew.
        db::Database::setLoginProvider([this](db::LoginRequest& request) {
            request.password = server_->sysdbaPassword;
            return true;
        });
    });
    EXPECT_EQ(other().text("select NOM_POL || ' ' || coalesce(FONE, '-') from KARTA where NOM = 1"), "456 -");
}

// While the server is away, every list the card reads again is left
// closed; once the server is back the card shows each again on the row it
// was on, and closing finds the diagnoses stored.
TEST_F(CardOnServer, ListsReadWhileTheServerWasAwayAreShownAgainOnTheirRows)
{
    enum { DiagnosisPage = 1, VaccinationPage = 4 };
    ServerLink link(server_->host);
    dmV->IBDatabase1.close();
    dmV->IBDatabase1.databaseName = link.databaseName(sdb_->databaseName());
    Form3->IBQuery2.open();
    editPatient([&](TForm7& card) {
        card.setActivePage(VaccinationPage);
        db::Query& diagnoses = dmV->IBQuery34;
        db::Query& vaccinations = dmV->IBQuery46;
        diagnoses.last();
        const qint64 diagnosis = diagnoses.fieldByName("NOM_DP").asInteger();
        vaccinations.last();
        const qint64 vaccination = vaccinations.fieldByName("N_VACCIN").asInteger();
        card.setActivePage(DiagnosisPage);

        link.stop();
        gui_test::click(card.Button5);                        // nothing to store: it only reads the diagnoses again
        card.PageControl1->setCurrentIndex(VaccinationPage);  // reads the vaccinations again
        ASSERT_EQ(errors_.messages.size(), 2);
        EXPECT_FALSE(diagnoses.active());
        EXPECT_FALSE(vaccinations.active());

        link.start();
        gui_test::click(card.Button5);
        EXPECT_EQ(errors_.messages.size(), 2);
        EXPECT_EQ(card.DBGridEh6->model()->rowCount(), 2);
        EXPECT_EQ(card.DBGridEhVaccinations->model()->rowCount(), 2);
        EXPECT_EQ(data::currentValue(diagnoses, "NOM_DP").toLongLong(), diagnosis);
        EXPECT_EQ(data::currentValue(vaccinations, "N_VACCIN").toLongLong(), vaccination);

        gui_test::ScriptedMessages none;  // the closing checks find everything
        gui_test::click(card.Button2);
    });
}

// Another user stores a result while this one types it in the results
// dialog: the save names the result now stored, and the next save stores
// this user's result.
TEST_F(CardOnServer, AResultAnotherUserStoredMeanwhileIsNamedAndTheNextSaveStoresTheEdit)
{
    enum { LabPage = 5 };
    for (const char* sql : {
             "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (1, 'Биохимия', 'BAK')",
             "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (1, 'АЛТ', 'Ед/л')",
             "insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (1, 1, 1, 1)",
             "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) "
             "values (1, 1, 1, 1, '2024-02-01', '30')",
         })
        other().run(QString::fromUtf8(sql));
    other().transaction.commit();
    editPatient([&](TForm7& card) {
        card.setActivePage(LabPage);
        ui::TDBGridEh& pivot = *card.DBGridEh11;
        pivot.setCurrentIndex(pivot.model()->index(0, 2));
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            db::Query& results = Form11->IBQuery2;
            results.edit();
            results.fieldByName("RESULT").setAsString("45");
            other().run("update LAB_ISSL_BOL set RESULT = '50' where N_ISBOL = 1");
            other().transaction.commit();
            gui_test::click(Form11->Button5);
            EXPECT_EQ(errors_.messages.size(), 1);
            EXPECT_TRUE(errors_.messages.value(0).contains("«Результат» — теперь «50»"))
                << errors_.messages.value(0).toStdString();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(results.fieldByName("RESULT").asString(), "45");

            gui_test::click(Form11->Button5);
            EXPECT_EQ(errors_.messages.size(), 1) << errors_.messages.join("|").toStdString();
            EXPECT_FALSE(dialog.isVisible());
            return int(QDialog::Accepted);
        });
        emit pivot.doubleClicked(pivot.currentIndex());
        EXPECT_EQ(modals.shown, QStringList{"Form11"});
        gui_test::click(card.Button2);
    });
    EXPECT_EQ(other().text("select RESULT from LAB_ISSL_BOL where N_ISBOL = 1"), "45");
}

}  // namespace
