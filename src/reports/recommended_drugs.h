#pragma once

#include <QString>

// The requests by recommendations: the drugs of one benefit kind's sheets
// (flag "1", recommendations) current in a period, in "LGOTA", with the
// signs of the patient's diagnosis.
namespace reports {

// Variant 1: the patient's data once, on the patient's first row.
void Otchet3(const QString& kind, const QString& flag);
// Variant 2: the patient's data on every row.
void Otchet4(const QString& kind, const QString& flag);

}  // namespace reports
