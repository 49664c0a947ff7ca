#pragma once

#include <QString>

namespace reports {

// The totals by benefit kind: for every release form named on the sheets
// of a period (prescriptions for flag "0", dated in the period;
// recommendations for "1", current in it) the quantity and the money of
// each benefit kind, with each kind's total, in a new empty workbook.
void Otchet_Itog(const QString& flag);

}  // namespace reports
