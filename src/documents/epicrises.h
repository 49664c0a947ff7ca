#pragma once

#include <QString>

namespace db {
class Query;
}

// The documents that sum up the patient's treatment, printed from the
// card's visits (dmV.IBQuery43) for the patient (dmV.IBQuery1).
namespace documents {

// "Эпикриз": the current visit, with what the patient's records hold for
// its period.
void TO_WORD_Epikriz(const QString& templatePath, db::Query& visits);

// "Выписка": every visit of the patient, with the latest records, every
// consilium and the vaccinations. The visit dataset is walked and left on
// its first row.
void TO_WORD_EpikrizO(const QString& templatePath, db::Query& visits);

}  // namespace documents
