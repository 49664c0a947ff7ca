#include "support/data/data_module_fixture.h"

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "register/patient_removal.h"
#include "support/db/refused_changes.h"

namespace {

// Every table that records something about a patient by the patient's number.
const char* const kPatientTables[] = {"KAT_LGOT",  "DIAG_PACIEN", "PRIZ_DIAG",  "HIST_BOL",     "PRIZ_BOL",
                                      "OSMOTR",    "KONSILIUM",   "VACCINACIA", "LAB_ISSL_BOL", "OBSLED",
                                      "RAS_NAKL",  "EPID_UCHET",  "EPID_VYV",   "EPID_RAZ_ZAB", "EPID_BEREM",
                                      "ADRES_BOL", "PRIEM"};

class PatientRemovalTest : public DataModuleTest {
protected:
    // A patient with one row in every detail table; the diagnosis, visit and
    // prescription keys are nom*100 so their own details can point at them.
    // One sign and one visit diagnosis carry no patient number at all, as a
    // row written without it would.
    void seedPatient(int nom)
    {
        exec(QStringLiteral("insert into KARTA (NOM, FAM) values (%1, 'Иванов')").arg(nom));
        seedDetails(nom);
    }

    void seedDetails(int nom)
    {
        const int key = nom * 100;
        for (const char* table : {"KAT_LGOT", "OSMOTR", "KONSILIUM", "VACCINACIA", "LAB_ISSL_BOL", "OBSLED",
                                  "EPID_UCHET", "EPID_VYV", "EPID_RAZ_ZAB", "EPID_BEREM", "ADRES_BOL", "PRIEM"})
            exec(QStringLiteral("insert into %1 (NOM) values (%2)").arg(QLatin1String(table)).arg(nom));
        exec(QStringLiteral("insert into DIAG_PACIEN (NOM_DP, NOM) values (%1, %2)").arg(key).arg(nom));
        exec(QStringLiteral("insert into PRIZ_DIAG (NOM_DP, NOM) values (%1, %2)").arg(key).arg(nom));
        exec(QStringLiteral("insert into PRIZ_DIAG (NOM_DP) values (%1)").arg(key));
        exec(QStringLiteral("insert into HIST_BOL (NOM_H, NOM) values (%1, %2)").arg(key).arg(nom));
        exec(QStringLiteral("insert into PRIZ_BOL (NOM_H, NOM) values (%1, %2)").arg(key).arg(nom));
        exec(QStringLiteral("insert into PRIZ_BOL (NOM_H) values (%1)").arg(key));
        exec(QStringLiteral("insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK) values (%1, %2, '0')").arg(key).arg(nom));
        exec(QStringLiteral("insert into RASHOD (N_RNAKL) values (%1)").arg(key));
    }

    void contact(int nom, int other)
    {
        exec(QStringLiteral("insert into KONTAKT (NOM, NOM_KONT) values (%1, %2)").arg(nom).arg(other));
    }

    // How many rows of each table belong to the patient, by number or
    // through the keys of the patient's diagnosis, visit and prescription.
    std::map<QString, qint64> rowsOf(int nom)
    {
        const int key = nom * 100;
        std::map<QString, qint64> counts;
        const auto count = [&](const QString& name, const QString& where) {
            counts[name] = scalar(QStringLiteral("select count(*) from %1 where %2").arg(name, where)).toLongLong();
        };
        for (const char* table : kPatientTables)
            count(QLatin1String(table), QStringLiteral("NOM = %1").arg(nom));
        count("KARTA", QStringLiteral("NOM = %1").arg(nom));
        count("KONTAKT", QStringLiteral("NOM = %1 or NOM_KONT = %1").arg(nom));
        count("RASHOD", QStringLiteral("N_RNAKL = %1").arg(key));
        counts["PRIZ_DIAG of the diagnosis"] =
            scalar(QStringLiteral("select count(*) from PRIZ_DIAG where NOM_DP = %1").arg(key)).toLongLong();
        counts["PRIZ_BOL of the visit"] =
            scalar(QStringLiteral("select count(*) from PRIZ_BOL where NOM_H = %1").arg(key)).toLongLong();
        return counts;
    }
};

TEST_F(PatientRemovalTest, DeletingAPatientLeavesNoRowOfThemInAnyTable)
{
    seedPatient(1);
    seedPatient(3);
    contact(1, 3);  // patient 1's contact
    contact(3, 1);  // patient 1 as someone's contact
    contact(3, 4);  // a contact that does not concern patient 1
    const auto before = rowsOf(3);

    patients::deletePatient(dm->IBSQL1, 1);

    for (const auto& [table, rows] : rowsOf(1))
        EXPECT_EQ(rows, 0) << table.toStdString();
    auto after = rowsOf(3);
    EXPECT_EQ(after.at("KONTAKT"), before.at("KONTAKT") - 2);  // only the two rows naming patient 1 went
    after.erase("KONTAKT");
    for (const auto& [table, rows] : after)
        EXPECT_EQ(rows, before.at(table)) << table.toStdString();

    // Committed: another connection no longer finds the patient.
    EXPECT_EQ(committed("select count(*) from KARTA where NOM = 1"), "0");
}

// A registrar holds no right on the clinical tables, yet cancelling a new
// card must take every detail row with it.
TEST_F(PatientRemovalTest, ARoleWithoutRightsOnTheDetailsRemovesAPatientWhole)
{
    exec("grant REG to REGUSER");
    dm->IBTransaction1.commit();

    db::Database registrar;
    db::Transaction transaction("registrar", &registrar);
    transaction.params = {"read_committed", "rec_version", "nowait"};
    registrar.databaseName = dm->IBDatabase1.databaseName;
    registrar.params = {"lc_ctype=WIN1251", "user_name=REGUSER", "sql_role_name=REG"};
    registrar.defaultTransaction = &transaction;
    registrar.open();
    db::Statement statement("IBSQL1", &registrar, &transaction);
    // The registrar's own new card, which has gathered rows meanwhile.
    statement.setSql("insert into KARTA (NOM, FAM) values (1, 'Иванов')");
    statement.execQuery();
    transaction.commitRetaining();
    seedDetails(1);
    contact(3, 1);
    dm->IBTransaction1.commitRetaining();

    patients::deletePatient(statement, 1);

    for (const auto& [table, rows] : rowsOf(1))
        EXPECT_EQ(rows, 0) << table.toStdString();
}

TEST_F(PatientRemovalTest, AFailingDeleteRemovesNothing)
{
    seedPatient(1);
    contact(1, 2);
    const auto before = rowsOf(1);
    testsupport::refuseChanges(dm->IBDatabase1, dm->IBTransaction1, "PRIEM", "delete", "appointments are kept");

    EXPECT_THROW(patients::deletePatient(dm->IBSQL1, 1), db::DatabaseError);

    EXPECT_EQ(rowsOf(1), before);
    EXPECT_FALSE(dm->IBSQL1.isOpen());
}

}  // namespace
