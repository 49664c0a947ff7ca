#pragma once

#include <QStringList>

namespace db {
class Query;
class Transaction;
}  // namespace db

namespace reports {

// Opens `result` on `lines` in `readOnly`, a read-only transaction of the
// builder's own, so the text can neither write to a table nor end the
// shared transaction. Generators stand outside transactions, so a text is
// refused, with a message for the user, unless it is a SELECT that takes no
// generator value and calls no procedure or function of the database (they
// may take one, or write in a transaction of their own). An active
// `readOnly` is committed first, which closes the previous result.
void openSelect(db::Query& result, db::Transaction& readOnly, const QStringList& lines);

}  // namespace reports
