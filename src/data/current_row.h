#pragma once

#include <QVariant>

namespace db {
class Query;
}

namespace data {

// The value of `field` in the current row of `source`; NULL when the
// dataset is closed or has no row.
QVariant currentValue(db::Query& source, const char* field);

// Sets `field` of the row being inserted into `target` from the current row of `source`.
void copyCurrent(db::Query& target, const char* field, db::Query& source, const char* sourceField);

// Reads the rows of `detail` for the current row of `master`, its parameter
// set from the master's field; changes no save applied stay pending.
void reopenDetail(db::Query& detail, const char* param, db::Query& master, const char* masterField);

}  // namespace data
