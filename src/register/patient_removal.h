#pragma once

#include <QtGlobal>

namespace db {
class Statement;
}

// Removing a patient from the register. The tables hold no foreign keys, so
// the client deletes what is recorded about the patient itself; otherwise
// the reports would go on counting rows of a patient who no longer exists.
namespace patients {

// Deletes the rows of every table that records something about the patient
// (prescriptions with their drug lines, diagnoses with their signs, visits
// with their diagnoses, examinations, investigations, epidemiological
// records, contacts in which the patient is either side, appointments ...),
// but not the card row itself. Runs in the statement's transaction and
// commits nothing.
void deletePatientDetails(db::Statement& statement, qint64 nom);

// Deletes the patient's card row and all its details, then commits
// retaining. On any error the transaction is rolled back retaining, so the
// patient is removed entirely or not at all, and the error goes on.
void deletePatient(db::Statement& statement, qint64 nom);

}  // namespace patients
