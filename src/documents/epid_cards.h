#pragma once

#include <QString>

namespace db {
class Query;
}

namespace documents {

// The epidemiological investigation card, the referrals and the
// preventive vaccination card: the patient row, the attending doctor, the
// main diagnosis, and the policy number, the benefit code and the ICD code
// one character per numbered placeholder ("#p1" to "#p20", "#L1" to "#L3",
// "#D1" to "#D5"; a template carries each group in ascending order, since
// "#p1" is also the start of "#p10").
void TO_WORD_KartaEpid(const QString& templatePath, db::Query& patient);

}  // namespace documents
