#pragma once

#include <QtGlobal>

namespace db {
class Statement;
}

// Removing a patient from the register.
namespace patients {

// Deletes the patient's card row, then commits retaining. The database's
// delete trigger of KARTA removes in the same statement every row recorded
// about the patient (prescriptions with their lines, diagnoses with their
// signs, visits, investigations, epidemiological records, contacts in which
// the patient is either side, appointments), so the reports never count a
// patient who no longer exists. On any error the transaction is rolled back
// retaining, so the patient is removed entirely or not at all, and the
// error goes on.
void deletePatient(db::Statement& statement, qint64 nom);

}  // namespace patients
