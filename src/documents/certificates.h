#pragma once

#include <QString>

namespace db {
class Query;
}

// The certificates of the current visit (a row of dmV.IBQuery43) of the
// patient (dmV.IBQuery1).
namespace documents {

// "Справка-консультация": the visit, the diagnoses, the latest laboratory
// study of each method, every investigation and the treatment.
void TO_WORD_SprKons(const QString& templatePath, db::Query& visits);

// "Талон": the visit coupon with the card data and the ICD codes.
void TO_WORD_Talon(const QString& templatePath, db::Query& visits);

}  // namespace documents
