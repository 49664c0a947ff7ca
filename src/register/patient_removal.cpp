#include "register/patient_removal.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace patients {

namespace {

// Details of details first, while their masters still tell which rows are
// the patient's.
const char* const kDetailDeletes[] = {
    "Delete from RASHOD Where n_rnakl in (select n_rnakl from RAS_NAKL Where nom=:nom)",
    "Delete from PRIZ_DIAG Where nom=:nom or nom_dp in (select nom_dp from DIAG_PACIEN Where nom=:nom)",
    "Delete from PRIZ_BOL Where nom=:nom or nom_h in (select nom_h from HIST_BOL Where nom=:nom)",
    "Delete from RAS_NAKL Where nom=:nom",
    "Delete from DIAG_PACIEN Where nom=:nom",
    "Delete from HIST_BOL Where nom=:nom",
    "Delete from KAT_LGOT Where nom=:nom",
    "Delete from OSMOTR Where nom=:nom",
    "Delete from KONSILIUM Where nom=:nom",
    "Delete from VACCINACIA Where nom=:nom",
    "Delete from LAB_ISSL_BOL Where nom=:nom",
    "Delete from OBSLED Where nom=:nom",
    "Delete from EPID_UCHET Where nom=:nom",
    "Delete from EPID_VYV Where nom=:nom",
    "Delete from EPID_RAZ_ZAB Where nom=:nom",
    "Delete from EPID_BEREM Where nom=:nom",
    "Delete from KONTAKT Where nom=:nom or nom_kont=:nom",
    "Delete from ADRES_BOL Where nom=:nom",
    "Delete from PRIEM Where nom=:nom",
};

void run(db::Statement& statement, const QStringList& sql, qint64 nom)
{
    statement.close();
    statement.setSql(sql);
    statement.paramByName(QStringLiteral("nom")).setAsInteger(nom);
    statement.execQuery();
    statement.close();
}

}  // namespace

void deletePatientDetails(db::Statement& statement, qint64 nom)
{
    for (const char* sql : kDetailDeletes)
        run(statement, {QString::fromLatin1(sql)}, nom);
}

void deletePatient(db::Statement& statement, qint64 nom)
{
    db::Transaction& transaction = *statement.transaction;
    try {
        deletePatientDetails(statement, nom);
        run(statement, {QStringLiteral("Delete from karta"), QStringLiteral("Where nom=:nom")}, nom);
        transaction.commitRetaining();
    } catch (...) {
        statement.close();
        if (transaction.inTransaction())
            transaction.rollbackRetaining();
        throw;
    }
}

}  // namespace patients
