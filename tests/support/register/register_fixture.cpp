/*
 * Fills the reference books, creates the patient list and card over them, and offers helpers to
 * add a patient and count what the database holds about one. SetUp inserts the books before the
 * windows are created, and TearDown deletes the windows before the data module goes. A test can
 * compare rowsOf or totalRowsOf before and after an action, such as a deletion, to see which
 * tables it touched.
 */
#include "support/register/register_fixture.h"

#include "register/patient_card.h"
#include "register/patient_list.h"
#include "support/db/read_back.h"

namespace {

const char* const kReferenceRows[] = {
    "insert into SP_TER (COD_TER, NAME, NOM) values (1, 'Новосибирская обл.', 1)",
    "insert into SP_TER (COD_TER, NAME, NOM) values (2, 'Алтайский край', 0)",
    "insert into SP_GOS (COD_GOS, NAME, NOM) values (1, 'Россия', 1)",
    "insert into SP_LPU (KOD_LPU, NAME) values (1, 'ГКБ №1')",
    "insert into SP_LPU (KOD_LPU, NAME) values (2, 'ЦРБ')",
    "insert into SP_KAT (COD_KAT, NAME) values (1, 'работающий')",
    "insert into SP_KAT (COD_KAT, NAME) values (2, 'неработающий')",
    "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (1, 'федеральный')",
    "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (2, 'региональный')",
    "insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')",
    "insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Петр', 'Петрович')",
    "insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', 'Болезнь')",
};

// Tables where the NOM column alone ties a row to the patient. KONTAKT is left out because it
// names a patient in two columns, and rowsOf counts it separately. A new patient table must be
// added here, or its leftover rows go unnoticed.
const char* const kPatientTables[] = {"KARTA",      "KAT_LGOT",  "DIAG_PACIEN", "PRIZ_DIAG",  "HIST_BOL",
                                      "PRIZ_BOL",   "OSMOTR",    "KONSILIUM",   "VACCINACIA", "LAB_ISSL_BOL",
                                      "OBSLED",     "RAS_NAKL",  "EPID_UCHET",  "EPID_VYV",   "EPID_RAZ_ZAB",
                                      "EPID_BEREM", "ADRES_BOL", "PRIEM"};

}  // namespace

void RegisterTest::SetUp()
{
    DataModuleTest::SetUp();
    for (const char* sql : kReferenceRows)
        exec(QString::fromUtf8(sql));
    Form7 = new TForm7;
    Form3 = new TForm3;
}

void RegisterTest::TearDown()
{
    delete Form3;
    Form3 = nullptr;
    delete Form7;
    Form7 = nullptr;
    DataModuleTest::TearDown();
}

void RegisterTest::addCompletePatient(int nom, const QString& fam, const QString& imja, const QString& otch)
{
    // The codes written as 1 refer to rows of kReferenceRows, so this works only after SetUp. The
    // three names are filled in by one arg call, so a name containing "%3" would not be taken for
    // a placeholder.
    exec(QStringLiteral("insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, COD_KAT, PR_LIVE, COD_RAION, KOD_LPU, "
                        "PRIZ_UCH, COD_TER, COD_GOS, NOM_POL) values (%1, '%2', '%3', '%4', '1970-05-01', 1, '0', "
                        "1, 1, '0', 1, 1, '123')")
             .arg(nom)
             .arg(fam, imja, otch));
    exec(QStringLiteral("insert into KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) values (%1, 1, '2010-01-01')").arg(nom));
    exec(QStringLiteral("insert into DIAG_PACIEN (NOM, NOM7, PR_OSN) values (%1, 1, '1')").arg(nom));
}

std::map<QString, qint64> RegisterTest::rowsOf(qint64 nom)
{
    std::map<QString, qint64> counts;
    // Counting in the data module's own transaction includes changes made there but not yet
    // committed.
    const auto count = [this](const QString& from) {
        return testsupport::countRows(dm->IBDatabase1, from, &dm->IBTransaction1);
    };
    // A table without rows for the patient still gets an entry, with 0, so two results can be
    // compared key by key.
    for (const char* table : kPatientTables)
        counts[QLatin1String(table)] = count(QStringLiteral("%1 where NOM = %2").arg(QLatin1String(table)).arg(nom));
    // One arg call fills both places. A contact between patients 1 and 2 counts for each of them,
    // but a row matching on both sides counts once.
    counts["KONTAKT"] = count(QStringLiteral("KONTAKT where NOM = %1 or NOM_KONT = %1").arg(nom));
    return counts;
}

qint64 RegisterTest::totalRowsOf(qint64 nom)
{
    qint64 total = 0;
    // The three rows inserted by addCompletePatient, for example, add 1 each from KARTA, KAT_LGOT
    // and DIAG_PACIEN.
    for (const auto& [table, rows] : rowsOf(nom))
        total += rows;
    return total;
}
