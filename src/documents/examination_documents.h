#pragma once

#include <QString>

namespace db {
class Query;
}

// The documents of one clinical event of the patient (dmV.IBQuery1).
namespace documents {

// "Осмотр": the current examination row, with the patient's diagnoses.
void TO_WORD_Osmotr(const QString& templatePath, db::Query& examinations);

// The consilium protocol of one of the three commissions: the current
// consilium row with the patient's card data, diagnoses, the latest
// examinations, laboratory results and investigations up to its date, the
// treatment of every visit and the consilium's plan.
void TO_WORD_Konsilium(const QString& templatePath, db::Query& consilia);

// "Обслед": the additional investigation the dialog shows.
void TO_WORD_Obsled(const QString& templatePath, db::Query& investigation);

}  // namespace documents
