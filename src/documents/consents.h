#pragma once

#include <QString>

namespace db {
class Query;
}

namespace documents {

// The informed consents, the notices to the patient and the certificate of
// absence of HIV: the patient's name, number, country, address, identity
// document and attending doctor from the patient row.
void TO_WORD_Soglas(const QString& templatePath, db::Query& patient);

}  // namespace documents
