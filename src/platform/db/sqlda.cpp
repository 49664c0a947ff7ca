#include "platform/db/sqlda_p.h"

#include "platform/db/conversion_p.h"
#include "platform/db/error.h"
#include "platform/text/cp1251.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace db {

namespace {

constexpr int kInitialVariables = 16;
// Firebird counts dates from 17 November 1858, Qt from the Julian day 0.
constexpr qint64 kJulianDayOfFirebirdEpoch = 2400001;
constexpr int kTimeUnitsPerMillisecond = 10;

template <typename T>
T load(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Into a parameter's buffer, which keepDescription made long enough for
// any value of the bound type.
template <typename T>
void store(XSQLVAR& v, const T& value)
{
    std::memcpy(v.sqldata, &value, sizeof value);
}

QVariant scaled(qint64 units, int sqlScale)
{
    if (sqlScale >= 0)
        return QVariant(qlonglong(units));
    return QVariant::fromValue(Numeric{units, -sqlScale});
}

QDate dateOf(ISC_DATE date)
{
    return QDate::fromJulianDay(date + kJulianDayOfFirebirdEpoch);
}
QTime timeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / kTimeUnitsPerMillisecond));
}
// Firebird holds the years 1 to 9999; an invalid date (QDate()) has no day
// at all, and its day number would overflow the subtraction.
ISC_DATE encodeDate(const QDate& date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw DatabaseError(QStringLiteral("Неверная дата «%1»: допустимы даты с 01.01.0001 по 31.12.9999")
                                .arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
    return ISC_DATE(date.toJulianDay() - kJulianDayOfFirebirdEpoch);
}
ISC_TIME encodeTime(const QTime& time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * kTimeUnitsPerMillisecond;
}

}  // namespace

Sqlda::Sqlda()
{
    reserve(kInitialVariables);
}

int Sqlda::count() const
{
    return reinterpret_cast<const XSQLDA*>(descriptor_.get())->sqld;
}

XSQLVAR& Sqlda::var(int i)
{
    return get()->sqlvar[i];
}
const XSQLVAR& Sqlda::var(int i) const
{
    return reinterpret_cast<const XSQLDA*>(descriptor_.get())->sqlvar[i];
}

bool Sqlda::reserve(int n)
{
    if (n <= capacity_)
        return false;
    const std::size_t bytes = XSQLDA_LENGTH(n);
    const std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    descriptor_.reset(new std::max_align_t[units]());
    capacity_ = n;
    XSQLDA* sqlda = get();
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = ISC_SHORT(n);
    return true;
}

void Sqlda::allocateOutput()
{
    const int n = count();
    const auto alignedSize = [](std::size_t size) {
        return (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    };
    // Per column: where its data starts and where its indicator follows.
    std::vector<std::pair<std::size_t, std::size_t>> offsets(n);
    std::size_t total = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = var(i);
        const std::size_t dataSize = std::size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0);
        offsets[i] = {total, total + alignedSize(dataSize)};
        total = offsets[i].second + alignedSize(sizeof(ISC_SHORT));
    }
    output_.assign(std::max<std::size_t>(total, 1), std::max_align_t{});
    packedRoom_ = 0;
    for (int i = 0; i < n; ++i)
        packedRoom_ += std::size_t(var(i).sqllen);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = var(i);
        v.sqldata = reinterpret_cast<ISC_SCHAR*>(&output_[offsets[i].first]);
        v.sqlind = reinterpret_cast<ISC_SHORT*>(&output_[offsets[i].second]);
    }
}

QVariant decodeValue(short type, short scale, const char* p, qsizetype length)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: return text::fromCp1251(QByteArrayView(p, length));
    case SQL_SHORT: return scaled(load<ISC_SHORT>(p), scale);
    case SQL_LONG: return scaled(load<ISC_LONG>(p), scale);
    case SQL_INT64: return scaled(load<ISC_INT64>(p), scale);
    case SQL_FLOAT: return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_TYPE_DATE: return dateOf(load<ISC_DATE>(p));
    case SQL_TYPE_TIME: return timeOf(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return timestampOf(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time));
    }
    case SQL_BOOLEAN: return load<FB_BOOLEAN>(p) != FB_FALSE;
    default: return QVariant();
    }
}

namespace {

// The types decodeValue reads from their bytes alone.
bool decodable(short type)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP:
    case SQL_BOOLEAN:
    case SQL_NULL: return true;
    default: return false;
    }
}

// Where a variable's value lies in the output buffer and how long it is.
std::pair<const char*, qsizetype> bytesOf(const XSQLVAR& v)
{
    if ((v.sqltype & ~1) == SQL_VARYING)
        return {v.sqldata + 2, std::min<qsizetype>(load<ISC_USHORT>(v.sqldata), v.sqllen)};
    return {v.sqldata, v.sqllen};
}

bool isNullVar(const XSQLVAR& v)
{
    return ((v.sqltype & 1) && *v.sqlind < 0) || (v.sqltype & ~1) == SQL_NULL;
}

}  // namespace

QVariant Sqlda::decode(int i, const BlobContext& blobs) const
{
    const XSQLVAR& v = var(i);
    if (isNullVar(v))
        return QVariant();
    const short type = short(v.sqltype & ~1);
    if (type == SQL_BLOB)
        return readBlob(blobs, load<ISC_QUAD>(v.sqldata), v.sqlsubtype == isc_blob_text);
    if (!decodable(type) && type != SQL_BLOB)
        throw DatabaseError(QStringLiteral("Неподдерживаемый тип столбца %1: %2").arg(aliasOf(v)).arg(type));
    const auto [bytes, length] = bytesOf(v);
    return decodeValue(type, v.sqlscale, bytes, length);
}

bool Sqlda::packable() const
{
    for (int i = 0; i < count(); ++i) {
        const short type = short(var(i).sqltype & ~1);
        if (!decodable(type) && type != SQL_BLOB)
            return false;
    }
    return true;
}

std::vector<PackedColumn> Sqlda::packedColumns() const
{
    std::vector<PackedColumn> columns;
    for (int i = 0; i < count(); ++i)
        columns.push_back({short(var(i).sqltype & ~1), var(i).sqlscale, var(i).sqlsubtype, var(i).sqllen});
    return columns;
}

const char* Sqlda::pack(PackedRows& rows) const
{
    const int n = count();
    const XSQLVAR* vars = reinterpret_cast<const XSQLDA*>(descriptor_.get())->sqlvar;
    const std::size_t table = rows.tableSize();
    // Room for the longest record; what the values leave over goes back.
    char* record = rows.allocate(table + packedRoom_);
    rows.clearTable(record);
    std::size_t end = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = vars[i];
        if (isNullVar(v)) {
            rows.setNull(record, i);
            continue;
        }
        const auto [bytes, length] = bytesOf(v);
        std::memcpy(record + table + end, bytes, std::size_t(length));
        end += std::size_t(length);
        rows.setLength(record, i, std::size_t(length));
    }
    rows.giveBack(packedRoom_ - end);
    return record;
}

namespace {

// A blank text bound to a number, date or flag is NULL, as in a field.
bool blankForNonText(const QVariant& value, const XSQLVAR& d)
{
    const int type = d.sqltype & ~1;
    if (type == SQL_TEXT || type == SQL_VARYING || type == SQL_BLOB || type == SQL_NULL)
        return false;
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

// The type a parameter's values travel in, which the server converts from:
// texts as VARCHAR, floating numbers as doubles; the rest, integers and
// fixed-point numbers among them, as described, so that the server need
// not convert them for every row.
ISC_SHORT boundType(const XSQLVAR& d)
{
    switch (d.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_NULL: return SQL_VARYING;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return SQL_DOUBLE;
    default: return ISC_SHORT(d.sqltype & ~1);
    }
}

// A number as the units of an integer column of the described scale; one
// the column cannot hold is an error, not a wrapped value.
template <typename T>
T unitsAs(const QVariant& value, const XSQLVAR& d)
{
    const qint64 units = toNumeric(value, -d.sqlscale).units;
    if (units < std::numeric_limits<T>::min() || units > std::numeric_limits<T>::max())
        throw DatabaseError(QStringLiteral("Значение «%1» не помещается в столбец").arg(value.toString()));
    return T(units);
}

}  // namespace

void Sqlda::keepDescription()
{
    const int n = count();
    described_.assign(&var(0), &var(0) + n);
    input_.assign(n, QByteArray());
    indicators_.assign(n, -1);
    // The bound form is set once per prepare and stays the same from one
    // execution to the next, NULL or not: the client library then keeps the
    // message format it built for the statement instead of building a new
    // one whenever a value's length changes. A text longer than any before
    // widens its variable once.
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = var(i);
        const XSQLVAR& d = described_[i];
        v.sqltype = ISC_SHORT(boundType(d) | 1);
        v.sqllen = boundType(d) == SQL_DOUBLE ? 8 : d.sqllen;
        v.sqlscale = d.sqlscale;
        v.sqlsubtype = d.sqlsubtype;
        v.sqlind = &indicators_[i];
        input_[i].fill('\0', v.sqllen + 2);
        v.sqldata = input_[i].data();
    }
}

namespace {

// Makes room for `size` bytes of text in the variable's buffer, which grows
// once for a text longer than any before, and stores the length.
void prepareText(XSQLVAR& v, QByteArray& buffer, qsizetype size)
{
    if (size > 32765)
        throw DatabaseError(QStringLiteral("Слишком длинное значение параметра"));
    if (size > v.sqllen) {
        v.sqllen = ISC_SHORT(size);
        buffer.resize(2 + size);
        v.sqldata = buffer.data();
    }
    const ISC_USHORT length = ISC_USHORT(size);
    std::memcpy(v.sqldata, &length, 2);
}

// Windows-1251 has one byte a character: the text is written straight into
// the variable's buffer.
void encodeText(XSQLVAR& v, QByteArray& buffer, const QString& text)
{
    prepareText(v, buffer, text.size());
    try {
        text::toCp1251(text, v.sqldata + 2);
    } catch (const text::EncodingError&) {
        // A text typed in decomposed form is composed, which changes its length.
        const QByteArray composed = text::toCp1251(text);
        prepareText(v, buffer, composed.size());
        std::memcpy(v.sqldata + 2, composed.constData(), size_t(composed.size()));
    }
}

}  // namespace

void Sqlda::encode(int i, const QVariant& value, const BlobContext& blobs)
{
    XSQLVAR& v = get()->sqlvar[i];
    const XSQLVAR& d = described_[i];
    const bool null = isNull(value) || blankForNonText(value, d);
    indicators_[i] = null ? -1 : 0;
    if (null)
        return;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        // A text value is read in place.
        if (value.typeId() == QMetaType::QString)
            encodeText(v, input_[i], *static_cast<const QString*>(value.constData()));
        else
            encodeText(v, input_[i], nonNullText(value));
        break;
    case SQL_SHORT: store(v, unitsAs<ISC_SHORT>(value, d)); break;
    case SQL_LONG: store(v, unitsAs<ISC_LONG>(value, d)); break;
    case SQL_INT64: store(v, unitsAs<ISC_INT64>(value, d)); break;
    case SQL_DOUBLE: store<double>(v, toDouble(value)); break;
    case SQL_TYPE_DATE: store(v, encodeDate(toDate(value))); break;
    case SQL_TYPE_TIME: store(v, encodeTime(toTime(value))); break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(value);
        store(v, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
        break;
    }
    case SQL_BLOB: {
        const bool textBlob = d.sqlsubtype == isc_blob_text;
        const QByteArray bytes = textBlob ? text::toCp1251(nonNullText(value)) : value.toByteArray();
        store(v, writeBlob(blobs, bytes));
        break;
    }
    case SQL_BOOLEAN: store<FB_BOOLEAN>(v, toBool(value) ? FB_TRUE : FB_FALSE); break;
    default: throw DatabaseError(QStringLiteral("Неподдерживаемый тип параметра: %1").arg(d.sqltype & ~1));
    }
}

FieldType fieldTypeOf(const XSQLVAR& var)
{
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING: return FieldType::String;
    case SQL_SHORT: return var.sqlscale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG: return var.sqlscale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64: return var.sqlscale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Double;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BLOB: return var.sqlsubtype == isc_blob_text ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

QString aliasOf(const XSQLVAR& var)
{
    return text::fromCp1251(QByteArrayView(var.aliasname, var.aliasname_length));
}

}  // namespace db
