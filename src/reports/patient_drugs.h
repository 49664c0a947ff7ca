#pragma once

#include <QString>

namespace reports {

// One patient's drug table: every drug line of the patient's sheets with
// PRIZ_REK `kind` ("0" prescriptions, "1" recommendations), of all dates,
// in "LGOTA", with the sheet's benefit kind in column 25. No dialog; the
// patient card calls it from its drug grids with the card's NOM.
void LEC_pac(const QString& nom, const QString& kind);

}  // namespace reports
