#pragma once

#include <QString>

// The ICD-10 code tests the reports and forms put into their SQL. A code
// is its category (three characters, "A63") or a subcode of it ("A63.0",
// "A63.8"); a range of categories takes every subcode of its categories,
// the last one's included, which a text comparison of the whole code with
// "A63" would drop.
namespace data {

// The code in `column` belongs to a category from `first` to `last`
// (three characters each): its first three characters lie between them.
QString icdCategories(const QString& column, const QString& first, const QString& last);

// The code in `column` is an HIV code: of the categories B20 to B24, or Z21.
QString hivIcdCode(const QString& column);

}  // namespace data
