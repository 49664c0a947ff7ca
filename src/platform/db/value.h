#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

namespace db {

// An exact fixed-point number as the server stores NUMERIC/DECIMAL with a
// scale: `units` * 10^-scale. 72.125 in numeric(9,3) is {72125, 3}.
struct Numeric {
    qint64 units = 0;
    int scale = 0;

    double toDouble() const;
    QString toString(QChar decimalPoint = QLatin1Char('.')) const;  // all scale digits kept
    // Rounds half away from zero to `scale` digits; the text may use "," or ".".
    // Both give false for what the 64-bit units cannot hold (and for NaN or
    // infinity), leaving `out` as it was.
    static bool fromDouble(double value, int scale, Numeric& out);
    static bool parse(QStringView text, int scale, Numeric& out);
    bool operator==(const Numeric&) const = default;
};

// The types of the schema's columns.
enum class FieldType {
    Unknown,
    String,
    SmallInt,
    Integer,
    BigInt,
    Numeric,
    Double,
    Date,
    Time,
    Timestamp,
    Memo,
    Blob,
    Boolean
};

// The integer, fixed-point and floating types: shown right-aligned and
// formatted with number patterns.
inline bool isNumeric(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::BigInt ||
           type == FieldType::Numeric || type == FieldType::Double;
}

// Values travel as QVariant: an invalid QVariant is NULL; String and Memo are
// QString, integer types qint64 (scale 0) or Numeric (scale > 0), Double
// double, Date QDate, Time QTime, Timestamp QDateTime (see timestampOf),
// Blob QByteArray.
inline bool isNull(const QVariant& v)
{
    // What QVariant::isNull() decides, read inline from the variant's own
    // flag: that call asks the type out of line, and a save asks it for
    // every value it stores. The flag is set for an invalid variant and for
    // a typed NULL; a null pointer is the one value it leaves unset.
    const QVariant::Private& d = v.data_ptr();
    if (d.is_null)
        return true;
    return (d.type().flags() & QMetaType::IsPointer) && *static_cast<void* const*>(v.constData()) == nullptr;
}

// A TIMESTAMP holds a date and a time of day without a zone. As a QDateTime
// it is kept in UTC, so that no local rule moves it: a time that summer time
// skips locally (02:30 on a spring-forward night) stays valid instead of
// becoming an invalid local time, and no time zone is consulted per value.
inline QDateTime timestampOf(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace db

// Relocatable, so that a QVariant holds a Numeric in place instead of on the heap.
Q_DECLARE_TYPEINFO(db::Numeric, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(db::Numeric)
