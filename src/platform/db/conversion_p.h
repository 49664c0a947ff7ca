#pragma once

#include "value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace db {

// Conversions of any value a caller may give (numbers, dates, texts typed by
// the user with a decimal comma or as dd.MM.yyyy) to the storage form of one
// column type (see value.h). A text that is not a number or date throws
// DatabaseError; an empty text is NULL for every type but the text types.
QVariant coerceValue(const QVariant& value, FieldType type, int scale);

Numeric toNumeric(const QVariant& value, int scale);
double toDouble(const QVariant& value);
QDate toDate(const QVariant& value);
QTime toTime(const QVariant& value);
QDateTime toDateTime(const QVariant& value);
bool toBool(const QVariant& value);
// Text as the register shows it: decimal comma, dates dd.MM.yyyy.
QString toText(const QVariant& value);
// The same for a value already known not to be NULL: the grid asks for the
// text of every cell and has checked that once.
QString nonNullText(const QVariant& value);

}  // namespace db
