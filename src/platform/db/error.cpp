/*
 * Builds the database exception, whose what() carries the message as UTF-8.
 */
#include "platform/db/error.h"

namespace db {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long engineCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), engineCode_(engineCode)
{}

}  // namespace db
