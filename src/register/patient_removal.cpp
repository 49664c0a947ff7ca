#include "register/patient_removal.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace patients {

void deletePatient(db::Statement& statement, qint64 nom)
{
    db::Transaction& transaction = *statement.transaction;
    try {
        statement.close();
        statement.setSql(QStringList{QStringLiteral("Delete from karta"), QStringLiteral("Where nom=:nom")});
        statement.paramByName(QStringLiteral("nom")).setAsInteger(nom);
        statement.execQuery();
        statement.close();
        transaction.commitRetaining();
    } catch (...) {
        statement.close();
        if (transaction.inTransaction())
            transaction.rollbackRetaining();
        throw;
    }
}

}  // namespace patients
