/*
 * Builds the SQL conditions as plain text, the HIV test reusing the category range.
 */
#include "data/icd_codes.h"

namespace data {

QString icdCategories(const QString& column, const QString& first, const QString& last)
{
    return QStringLiteral("left(%1,3) between '%2' and '%3'").arg(column, first, last);
}

QString hivIcdCode(const QString& column)
{
    // The outer brackets keep the "or" in one piece when a caller joins the test with "and".
    return QStringLiteral("(%1 or %2='Z21')").arg(icdCategories(column, "B20", "B24"), column);
}

}  // namespace data
