#pragma once

#include <QString>

namespace db {
class Query;
}

namespace documents {

// The benefit prescription form from its Word template: the institution,
// the number and series of the current prescription (dmV.IBQuery32), the
// ICD code of the current diagnosis (dmV.IBQuery34), today's date, the
// patient's name, birth date, SNILS, policy number and address from
// `patient`, the attending doctor and the first drug line (dmV.IBQuery13).
// The codes and dates go one character per cell into the template's
// tables 2 to 5. The document is shown unsaved, through WordApp.
void printPrescription(const QString& templatePath, db::Query& patient);

}  // namespace documents
