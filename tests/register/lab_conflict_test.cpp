// Two desks on a Firebird server store the same laboratory results at once:
// both import a patient's study, or both add a study of one date.

#include "data/data_module.h"
#include "dialogs/date_dialog.h"
#include "platform/ui/date_edit.h"
#include "register/lab_import.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"
#include "support/data/data_module_fixture.h"
#include "support/data/server_register_fixture.h"
#include "support/db/register_schema.h"
#include "support/gui/gui_harness.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Patient 1 and the method OAK of the indicators HGB and RBC.
const char* const kRegister[] = {
    "insert into KARTA (NOM, FAM, IMJA, OTCH) values (1, 'Орлов', 'Олег', 'Олегович')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (1, 'Общий анализ крови', 'OAK')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (1, 'Гемоглобин', 'г/л', 'HGB')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (2, 'Эритроциты', '10^12/л', 'RBC')",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (1, 1, 1)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (1, 2, 2)",
};

// The laboratory's study of patient 1 on 10.01.2024: HGB 141, RBC 4,5.
const char* const kLaboratory[] = {
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (11, 'ОАК', 'OAK')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (101, 'Гемоглобин (лаб.)', 'HGB')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (102, 'Эритроциты (лаб.)', 'RBC')",
    "insert into ISSLED (N_ISSLED, NOM, N_LISSL, DAT_ISSLED) values (1, 1, 11, '2024-01-10')",
    "insert into LAB_ISSL_BOL (N_ISSLED, N_LISSL, N_PRLAB, RESULT) values (1, 11, 101, '141')",
    "insert into LAB_ISSL_BOL (N_ISSLED, N_LISSL, N_PRLAB, RESULT) values (1, 11, 102, '4,5')",
};

// The other desk has written the HGB result of that study and not committed yet.
const char* const kOtherDeskWrites = "insert into LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) "
                                     "values (1, 1, 1, '2024-01-10', '141')";

// This program's card of patient 1 on the laboratory tab, and another
// desk's connection, both on one server register.
class LabOnServer : public ServerRegisterTest {
protected:
    // The register is filled and committed by the other desk's connection, then this program opens
    // patient 1 and builds its forms on top of that data.
    void SetUp() override
    {
        ServerRegisterTest::SetUp();
        // A skip in the base SetUp leaves only that function, so without this check the code below
        // would run with no server.
        if (IsSkipped())
            return;
        for (const char* sql : kRegister)
            run(sql);
        // Until the commit this program's own connection cannot see the rows.
        deskTransaction.commit();
        // The patient's record is opened before the card is created and its laboratory tab is
        // shown.
        module->IBQuery1.paramByName(QStringLiteral("nom")).setValue(1);
        module->IBQuery1.open();
        Form32 = new TForm32;
        Form7 = new TForm7;
        Form7->TabSheet8Show();
    }

    void TearDown() override
    {
        // The card goes before the date dialog, in the reverse order of their creation, and the
        // globals are cleared so that no later code finds a deleted form.
        delete Form7;
        Form7 = nullptr;
        delete Form32;
        Form32 = nullptr;
        // After a skipped SetUp there may be no data module, while the laboratory connection must
        // be closed before the base class takes the module down.
        if (module)
            module->IBDatabase2.close();
        ServerRegisterTest::TearDown();
    }

    // The results stored once both desks are done: "indicator result" each.
    QString storedResults()
    {
        // Committing makes the other desk's pending row final and ends its transaction, so the
        // query below does not read with an old view of the data.
        if (deskTransaction.inTransaction())
            deskTransaction.commit();
        // The result is one string in the order of the indicators. A comma with a space separates
        // the entries, while the comma in "4,5" belongs to the result.
        run("select list(N_PRLAB || ' ' || coalesce(RESULT, 'null'), ', ') "
            "from (select N_PRLAB, RESULT from LAB_ISSL_BOL order by N_PRLAB, RESULT)");
        return statement.field(0).asString();
    }
};

// The import works result by result here: the HGB result that collides is left out and counted,
// and RBC of the same study is still stored.
TEST_F(LabOnServer, AnImportSkipsAResultTheOtherDeskIsStoringAndSaysSo)
{
    testsupport::TempDatabase laboratory = testsupport::TempDatabase::fromFiles(testsupport::labSchemaScripts());
    for (const char* sql : kLaboratory)
        laboratory.exec(QString::fromUtf8(sql));
    DBPathLab = laboratory.path();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile settings(folder.filePath(QStringLiteral("Reg.INI")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[options]\r\nDBUser_Lab=SYSDBA\r\n");
    // Closing writes the text out before the import opens the file by its name.
    settings.close();

    // The row stays uncommitted during the import. Firebird does not show it to other
    // transactions, so looking for existing results beforehand cannot find it, and the collision
    // appears only when the import writes its own row.
    run(kOtherDeskWrites);
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    patients::importLabStudies(1, settings.fileName());
    EXPECT_EQ(messages.texts(), QStringList{"Пропущено результатов, уже записанных в базу: 1."});
    // The single 141 was written by the other desk, the 4,5 by the import.
    EXPECT_EQ(storedResults(), "1 141, 2 4,5") << "one result per indicator, the rest of the study stored";
}

// Unlike the import, adding a study is all or nothing: the collision on HGB also keeps out the RBC
// row, which would have been free.
TEST_F(LabOnServer, AStudyTheOtherDeskIsAddingIsRefusedWithAMessage)
{
    run(kOtherDeskWrites);
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog& dialog) {
        // The cast relies on the date dialog being the first one shown; the date set in it is that
        // of the other desk's pending row.
        auto& dateDialog = static_cast<TForm32&>(dialog);
        dateDialog.DateEdit1->setDate(QDate(2024, 1, 10));
        dateDialog.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    gui_test::click(Form7->BitBtn19);
    EXPECT_EQ(messages.texts(), QStringList{"Результаты этого исследования на эту дату уже записаны в базу.\n"
                                            "Измените дату или метод исследования."});
    EXPECT_EQ(modals.shown.size(), 1) << "no results dialog for a study not added";
    // A half-added study would show here as a further "2 null".
    EXPECT_EQ(storedResults(), "1 141");
}

}  // namespace
