/*
 * Converts values between the forms callers supply and the forms fields store. coerceValue is the
 * way in: it settles NULL, keeps values already in storage form, and passes the others to the
 * converter for the column's type. toText goes the other way, to text for display. A value that a
 * converter rejects ends in notConvertible, which throws a DatabaseError quoting it.
 */
#include "platform/db/conversion_p.h"

#include "platform/db/error.h"
#include "platform/text/formats.h"

#include <QtNumeric>

namespace db {

namespace {

// Being [[noreturn]], it lets callers such as toTime end without a return value.
[[noreturn]] void notConvertible(const QVariant& value, const char* what)
{
    throw DatabaseError(QStringLiteral("Значение «%1» не является %2").arg(value.toString(), QString::fromUtf8(what)));
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// An integer value read in place: the common types, which forms set for
// every value they store, without the general conversion.
qint64 integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(value.constData());
    case QMetaType::Int: return *static_cast<const int*>(value.constData());
    default: return value.toLongLong();
    }
}

}  // namespace

// The result holds the value as whole units of 10^-scale. A Numeric of the same scale is returned
// unchanged; one of another scale is rewritten through its text.
Numeric toNumeric(const QVariant& value, int scale)
{
    if (value.typeId() == qMetaTypeId<Numeric>()) {
        const Numeric n = value.value<Numeric>();
        if (n.scale == scale)
            return n;
        Numeric out;
        if (!Numeric::parse(n.toString(), scale, out))
            notConvertible(value, "числом");
        return out;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        Numeric out;
        if (!Numeric::fromDouble(value.toDouble(), scale, out))
            notConvertible(value, "числом");
        return out;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        Numeric out{integerOf(value), scale};
        // Multiplies by 10 once per decimal place: 5 at scale 2 becomes 500 units. Each step
        // checks for overflow, so a number too large for 64 bits is refused and never wraps round.
        for (int i = 0; i < scale; ++i)
            if (qMulOverflow(out.units, qint64(10), &out.units))
                notConvertible(value, "числом");
        return out;
    }
    default: {
        Numeric out;
        if (!Numeric::parse(value.toString(), scale, out))
            notConvertible(value, "числом");
        return out;
    }
    }
}

// Texts go through the program's own number parser, not through QVariant; an empty or malformed
// one throws.
double toDouble(const QVariant& value)
{
    if (isText(value)) {
        const auto number = text::parseNumber(value.toString().trimmed());
        if (!number)
            notConvertible(value, "числом");
        return *number;
    }
    if (value.typeId() == qMetaTypeId<Numeric>())
        return value.value<Numeric>().toDouble();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        notConvertible(value, "числом");
    return d;
}

// Texts are tried in the program's own date format first and as ISO second, so both spellings are
// accepted. A QDateTime loses its time of day.
QDate toDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return *static_cast<const QDate*>(value.constData());
    case QMetaType::QDateTime: return value.toDateTime().date();
    default: break;
    }
    const QString s = value.toString().trimmed();
    if (const auto date = text::parseDate(s))
        return *date;
    const QDate iso = QDate::fromString(s, Qt::ISODate);
    if (!iso.isValid())
        notConvertible(value, "датой");
    return iso;
}

QTime toTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().time();
    default: break;
    }
    const QString s = value.toString().trimmed();
    // Each format must match the whole text. The last one admits an hour without a leading zero,
    // as in "9:05".
    for (const char* format : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(s, QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    notConvertible(value, "временем");
}

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        // A caller's local date and time are taken as they read.
        const QDateTime& given = *static_cast<const QDateTime*>(value.constData());
        return given.timeSpec() == Qt::UTC ? given : timestampOf(given.date(), given.time());
    }
    case QMetaType::QDate: return timestampOf(value.toDate(), QTime(0, 0));
    default: break;
    }
    const QString s = value.toString().trimmed();
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    // Splits at the first blank: "dd.MM.yyyy hh:mm" gives a date and a time that are parsed
    // separately, and a fault in either part throws with the message for that part.
    if (blank > 0) {
        const QDate date = toDate(s.left(blank));
        return timestampOf(date, toTime(s.mid(blank + 1)));
    }
    // Reached only by texts without a blank: an ISO form joined by "T" is tried first, then a date
    // alone, which counts as midnight.
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    if (iso.isValid())
        return timestampOf(iso.date(), iso.time());
    return timestampOf(toDate(s), QTime(0, 0));
}

// Of the texts only true, false, 1 and 0 are accepted, in any letter case and with outer blanks;
// an empty one throws here, though coerceValue has made it NULL before. Other types follow
// QVariant, where a nonzero number is true.
bool toBool(const QVariant& value)
{
    if (isText(value)) {
        const QString s = value.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        notConvertible(value, "логическим значением");
    }
    return value.toBool();
}

QString toText(const QVariant& value)
{
    return isNull(value) ? QString() : nonNullText(value);
}

// Expects a value already known not to be NULL, which toText and coerceValue check beforehand. A
// Numeric is written with a decimal comma.
QString nonNullText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == qMetaTypeId<Numeric>())
        return value.value<Numeric>().toString(QLatin1Char(','));
    switch (value.typeId()) {
    case QMetaType::LongLong: return Numeric{value.value<qlonglong>(), 0}.toString();
    case QMetaType::Double:
    case QMetaType::Float: return text::formatNumber(value.toDouble());
    case QMetaType::QDate: return text::formatDate(value.toDate());
    case QMetaType::QDateTime: return text::formatDateTime(value.toDateTime());
    default: return value.toString();
    }
}

// Works in two stages around the test for blank text. Strings, memos, blobs and unknown types are
// settled before it, so a blank text remains a value there; for the remaining types it becomes
// NULL.
QVariant coerceValue(const QVariant& value, FieldType type, int scale)
{
    if (isNull(value))
        return QVariant();
    // A value already in its storage form is kept as it is: a form sets a
    // field for every value it stores.
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return value.typeId() == QMetaType::QString ? value : QVariant(nonNullText(value));
    case FieldType::Blob: return value.toByteArray();
    case FieldType::Unknown: return value;
    default: break;
    }
    if (isText(value) && value.toString().trimmed().isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        if (value.typeId() == QMetaType::LongLong)
            return value;
        // Widened to 64 bits, so that the three integer column types all hold the same QVariant
        // type.
        if (value.typeId() == QMetaType::Int)
            return QVariant(qlonglong(integerOf(value)));
        // At scale 0 the units are the number itself, so texts and other numeric types share the
        // checks of toNumeric.
        return QVariant::fromValue(qint64(toNumeric(value, 0).units));
    case FieldType::Numeric: return QVariant::fromValue(toNumeric(value, scale));
    case FieldType::Double: return value.typeId() == QMetaType::Double ? value : QVariant(toDouble(value));
    case FieldType::Date: return value.typeId() == QMetaType::QDate ? value : QVariant(toDate(value));
    case FieldType::Time: return value.typeId() == QMetaType::QTime ? value : QVariant(toTime(value));
    // Has no shortcut for a QDateTime, since toDateTime must still rebuild one that is not in UTC.
    case FieldType::Timestamp: return toDateTime(value);
    case FieldType::Boolean: return toBool(value);
    default: return value;
    }
}

}  // namespace db
