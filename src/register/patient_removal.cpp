/*
 * Deletes one patient's card row by its key inside a unit of work. The scope guard is declared
 * first, so the statement closes after that unit has ended, on an error too.
 */
#include "register/patient_removal.h"

#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"

#include <QScopeGuard>

namespace patients {

void deletePatient(db::Statement& statement, qint64 nom)
{
    const auto closeStatement = qScopeGuard([&statement] { statement.close(); });
    db::UnitOfWork work(statement);
    statement.close();
    statement.setSql(QStringList{QStringLiteral("Delete from karta"), QStringLiteral("Where nom=:nom")});
    statement.paramByName(QStringLiteral("nom")).setAsInteger(nom);
    statement.execQuery();
}

}  // namespace patients
