#pragma once

#include <QString>

namespace reports {

// Every registered patient of the benefit kind (KAT_LGOT) living in the
// city (place "0") or the region ("1"), each with the drugs of the sheets
// with PRIZ_REK `flag` dated in a period; patients without such sheets are
// listed with empty drug columns. In "LGOTA", column 25 the sheet's kind.
void Otchet_vse(const QString& kind, const QString& flag, const QString& place);

}  // namespace reports
