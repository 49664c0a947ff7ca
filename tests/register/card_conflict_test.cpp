// Two clients on a Firebird server change the same patient card.

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "support/db/register_schema.h"
#include "support/gui/gui_harness.h"
#include "support/program/program_state.h"

#include <QPushButton>

namespace {

const char* const kPatient[] = {
    "insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', 'Болезнь')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, COD_KAT, PR_LIVE, COD_RAION, KOD_LPU, PRIZ_UCH, NOM_POL) "
    "values (1, 'Орлов', 'Олег', 'Олегович', '1970-05-01', 1, '0', 1, 1, '0', '123')",
    "insert into KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) values (1, 1, '2010-01-01')",
    "insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (1, 1, '1')",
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

TEST(CardConflict, ASecondClientIsToldAndKeepsItsChangesForTheNextSave)
{
    REQUIRE_FB_SERVER(server);
    const testsupport::ProgramState program;
    testsupport::TempServerDatabase sdb(server, testsupport::registerSchemaText());
    OtherClient first(sdb.databaseName(), sdb.sysdbaParams());
    for (const char* sql : kPatient)
        first.run(QString::fromUtf8(sql));
    first.transaction.commit();

    TdmV module;
    dmV = &module;
    module.IBDatabase1.databaseName = sdb.databaseName();
    module.IBDatabase1.params = sdb.sysdbaParams();
    module.IBDatabase1.loginPrompt = false;
    module.IBDatabase1.open();
    Form7 = new TForm7;
    Form3 = new TForm3;
    Form3->IBQuery2.open();

    gui_test::RecordedErrors errors;
    gui_test::ScriptedModals modals;
    modals.answer([&](QDialog& dialog) {
        auto& card = static_cast<TForm7&>(dialog);
        db::Query& patient = module.IBQuery1;
        // The first client changes the same row and has not committed yet.
        first.run("update KARTA set FONE = '111' where NOM = 1");
        patient.edit();
        patient.fieldByName("NOM_POL").setAsString("456");
        gui_test::click(card.Button5);
        EXPECT_EQ(errors.messages.size(), 1);
        if (!errors.messages.isEmpty()) {
            EXPECT_TRUE(errors.messages[0].contains("другой пользователь")) << errors.messages[0].toStdString();
        }
        EXPECT_EQ(patient.fieldByName("NOM_POL").asString(), "456");
        EXPECT_TRUE(patient.updatesPending());

        first.transaction.commit();
        gui_test::click(card.Button5);
        EXPECT_EQ(errors.messages.size(), 1);
        gui_test::click(card.Button2);
        return int(QDialog::Rejected);
    });
    Form3->BitBtn3Click();

    // The save wrote only the policy number: the first client's phone stays.
    EXPECT_EQ(first.text("select NOM_POL || ' ' || FONE from KARTA where NOM = 1"), "456 111");
    delete Form3;
    Form3 = nullptr;
    delete Form7;
    Form7 = nullptr;
    dmV = nullptr;
}

}  // namespace
