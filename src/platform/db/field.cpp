/*
 * Gives typed and textual access to one column. A field holds no value itself: reads and writes go
 * through its FieldOwner, which picks the row. The typed getters fetch value() once, answer NULL
 * with a default and convert the rest; the typed setters all end in setValue(). Display text
 * follows the same path, with displayFormat applied on top.
 */
#include "platform/db/field.h"

#include "platform/db/conversion_p.h"
#include "platform/text/formats.h"

namespace db {

Field::Field(FieldOwner* owner, int index, const QString& name, FieldType type, int size, int scale, FieldKind kind)
    : displayLabel(name)
    , owner_(owner)
    , index_(index)
    , name_(name)
    , type_(type)
    , size_(size)
    , scale_(scale)
    , kind_(kind)
{}

QVariant Field::value() const
{
    return owner_->fieldValue(*this);
}
void Field::setValue(const QVariant& value)
{
    owner_->setFieldValue(*this, value);
}
QVariant Field::oldValue() const
{
    return owner_->fieldOldValue(*this);
}
bool Field::isNull() const
{
    // The db:: prefix is needed: inside the class the plain name finds this method, not the free
    // function.
    return db::isNull(value());
}
void Field::clear()
{
    setValue(QVariant());
}

namespace {

// The text of asString() for a value that is not NULL.
QString nonNullTextOf(const QVariant& value, FieldType type)
{
    if (type == FieldType::Timestamp) {
        // A timestamp at midnight reads as its date alone.
        const QDateTime dt = value.toDateTime();
        // 5 March 2024 00:00 gives 05.03.2024, while 08:30 on that day keeps its time.
        return dt.time() == QTime(0, 0) ? text::formatDate(dt.date()) : text::formatDateTime(dt);
    }
    return nonNullText(value);
}

}  // namespace

QString Field::textOf(const QVariant& value) const
{
    return db::isNull(value) ? QString() : nonNullTextOf(value, type_);
}

QString Field::asString() const
{
    return textOf(value());
}
void Field::setAsString(const QString& text)
{
    // Passes the text on unparsed; conversion by type is up to the owner, for which coerce() is
    // available.
    setValue(text);
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    // At scale 0 the units are the whole number itself.
    return db::isNull(v) ? 0 : toNumeric(v, 0).units;
}

void Field::setAsInteger(qint64 value)
{
    setValue(QVariant(qlonglong(value)));
}

double Field::asFloat() const
{
    const QVariant v = value();
    return db::isNull(v) ? 0.0 : toDouble(v);
}

void Field::setAsFloat(double value)
{
    setValue(value);
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return db::isNull(v) ? QDate() : toDate(v);
}

void Field::setAsDate(const QDate& value)
{
    // An invalid date is written as an empty QVariant, the same as clear().
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return db::isNull(v) ? QDateTime() : toDateTime(v);
}

void Field::setAsDateTime(const QDateTime& value)
{
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

QString Field::displayTextOf(const QVariant& value) const
{
    if (db::isNull(value))
        return QString();
    // Without a pattern the result equals textOf().
    if (displayFormat.isEmpty())
        return nonNullTextOf(value, type_);
    if (isNumeric(type_)) {
        // Fixed-point and integer values keep every digit; others go through a double.
        if (value.typeId() == qMetaTypeId<Numeric>()) {
            const Numeric n = value.value<Numeric>();
            // 12.50 arrives as 1250 units at scale 2, so no binary rounding touches it.
            return text::formatWithPattern(n.units, n.scale, displayFormat);
        }
        if (value.typeId() == QMetaType::LongLong)
            return text::formatWithPattern(value.toLongLong(), 0, displayFormat);
        return text::formatWithPattern(toDouble(value), displayFormat);
    }
    // Only dates and timestamps use the pattern here; for the remaining types, such as texts, it
    // is ignored.
    switch (type_) {
    case FieldType::Date: return toDate(value).toString(displayFormat);
    case FieldType::Timestamp: return toDateTime(value).toString(displayFormat);
    default: return nonNullTextOf(value, type_);
    }
}

QString Field::displayText() const
{
    return displayTextOf(value());
}

QVariant Field::coerce(const QVariant& value) const
{
    return coerceValue(value, type_, scale_);
}

}  // namespace db
