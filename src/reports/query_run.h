#pragma once

#include <QStringList>

namespace db {
class Query;
class Transaction;
}  // namespace db

namespace reports {

// Opens `result` on `lines` in `readOnly`, a read-only transaction of the
// builder's own: whatever the text holds, it can neither change data nor
// end the shared transaction. The text is prepared first and refused,
// with a message for the user, unless it is a SELECT. An active `readOnly`
// is committed first, which closes the previous result.
void openSelect(db::Query& result, db::Transaction& readOnly, const QStringList& lines);

}  // namespace reports
