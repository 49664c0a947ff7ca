#pragma once

#include <QString>

// The lists of prescribed (flag "0") or recommended (flag "1") benefit
// drugs of one benefit kind in a period, in "LGOTA".
namespace reports {

// Variant 1: the patient's data once, on the patient's first row.
void Otchet(const QString& kind, const QString& flag);
// Variant 2: the patient's data on every row.
void Otchet2(const QString& kind, const QString& flag);
// One row per patient and release form with the quantity summed over the
// period (sheets issued in it for "0", current in it for "1").
void Otchet_sum(const QString& kind, const QString& flag);

}  // namespace reports
