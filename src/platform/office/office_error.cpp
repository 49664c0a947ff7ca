/*
 * The text is kept twice: as UTF-8 for what(), as QString for message().
 */
#include "platform/office/office_error.h"

namespace office {

OfficeError::OfficeError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

}  // namespace office
