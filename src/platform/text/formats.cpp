#include "platform/text/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace text {

namespace {

// Two-digit years fall in the hundred years around today, from 50 years back.
int expandTwoDigitYear(int yy)
{
    const int threshold = QDate::currentDate().year() - 50;
    int year = threshold / 100 * 100 + yy;
    if (year < threshold)
        year += 100;
    return year;
}

// Room for the digits of a number on the stack; longer ones go to the heap.
using Digits = QVarLengthArray<char16_t, 64>;

// Writes `value` as `width` decimal digits at `out`.
void putDigits(char16_t* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char16_t(u'0' + value % 10);
}

// dd.MM.yyyy and, with a time, " hh:mm:ss": written digit by digit, as the
// grid asks for it for every cell. Years outside 1..9999 go to Qt's formatter.
QString formatParts(const QDate& date, const QTime* time)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    if (year < 1 || year > 9999)
        return time ? QDateTime(date, *time, Qt::UTC).toString(dateFormat + QStringLiteral(" hh:mm:ss"))
                    : date.toString(dateFormat);
    QString text(time ? 19 : 10, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    putDigits(out, day, 2);
    out[2] = u'.';
    putDigits(out + 3, month, 2);
    out[5] = u'.';
    putDigits(out + 6, year, 4);
    if (time) {
        out[10] = u' ';
        putDigits(out + 11, time->hour(), 2);
        out[13] = u':';
        putDigits(out + 14, time->minute(), 2);
        out[16] = u':';
        putDigits(out + 17, time->second(), 2);
    }
    return text;
}

constexpr int kSignificantDigits = 15;

// The decimal digits of a magnitude, `point` of them before the decimal point
// (0 or fewer for a magnitude below 1: 0.005 is "5" with point -2).
struct DecimalDigits {
    Digits digits;
    qsizetype point = 0;
};

// The 15 significant digits a double holds, so that a stored 2.675 rounds to
// 2.68 as it reads, not down as its binary neighbour would.
DecimalDigits digitsOf(double magnitude)
{
    char e[32];  // d.ddddddddddddddde±x
    const auto written =
        std::to_chars(e, e + sizeof e, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    const char* exponent = std::find(e, written.ptr, 'e') + 1;
    int power = 0;
    std::from_chars(exponent + (*exponent == '+'), written.ptr, power);
    DecimalDigits d;
    d.digits.append(char16_t(e[0]));
    for (const char* p = e + 2; p < exponent - 1; ++p)
        d.digits.append(char16_t(*p));
    d.point = power + 1;
    return d;
}

// Every digit of a fixed-point magnitude, exactly.
DecimalDigits digitsOf(quint64 units, int scale)
{
    char16_t reversed[20];  // a quint64 has at most 20 digits
    int count = 0;
    do {
        reversed[count++] = char16_t(u'0' + units % 10);
        units /= 10;
    } while (units != 0);
    DecimalDigits d;
    while (count > 0)
        d.digits.append(reversed[--count]);
    d.point = d.digits.size() - scale;
    return d;
}

// Rounds the digits half away from zero to `decimals` places, in place:
// afterwards `point` digits stand before the point (none for a zero integer
// part), then exactly `decimals` after it.
void roundTo(DecimalDigits& d, int decimals)
{
    if (d.point < 1) {
        d.digits.insert(d.digits.cbegin(), 1 - d.point, u'0');
        d.point = 1;
    }
    const qsizetype keep = d.point + decimals;
    if (d.digits.size() <= keep)
        d.digits.insert(d.digits.cend(), keep + 1 - d.digits.size(), u'0');
    const bool up = d.digits[keep] >= u'5';
    d.digits.resize(keep);
    for (qsizetype i = keep - 1; up && i >= 0; --i) {
        if (d.digits[i] != u'9') {
            ++d.digits[i];
            break;
        }
        d.digits[i] = u'0';
        if (i == 0) {
            d.digits.insert(d.digits.cbegin(), u'1');
            ++d.point;
        }
    }
    qsizetype zeros = 0;
    while (zeros < d.point && d.digits[zeros] == u'0')
        ++zeros;
    d.digits.remove(0, zeros);
    d.point -= zeros;
}

struct NumberPattern {
    int minInteger = 0;   // integer digits always shown ("0" placeholders)
    int minFraction = 0;  // fraction digits always shown
    int maxFraction = 0;  // fraction digits at most
};

NumberPattern parsePattern(const QString& pattern)
{
    NumberPattern p;
    bool fraction = false;
    int integerSize = 0;
    int firstZero = -1;  // of the integer part
    for (const QChar c : pattern) {
        if (c == u'.' && !fraction) {
            fraction = true;
        } else if (c != u'0' && c != u'#') {
            throw std::invalid_argument("unsupported display format: " + pattern.toStdString());
        } else if (fraction) {
            ++p.maxFraction;
            if (c == u'0')
                p.minFraction = p.maxFraction;
        } else {
            if (c == u'0' && firstZero < 0)
                firstZero = integerSize;
            ++integerSize;
        }
    }
    p.minInteger = firstZero < 0 ? 0 : integerSize - firstZero;
    return p;
}

// The digits rounded to the pattern's places and laid out as it says; no
// sign for what rounds to zero.
QString withPattern(bool negative, DecimalDigits& d, const NumberPattern& p)
{
    roundTo(d, p.maxFraction);
    const char16_t* digits = d.digits.constData();
    qsizetype fraction = d.digits.size() - d.point;
    while (fraction > p.minFraction && digits[d.point + fraction - 1] == u'0')
        --fraction;
    const bool sign =
        negative && std::any_of(digits, digits + d.point + fraction, [](char16_t c) { return c != u'0'; });
    const qsizetype padding = std::max<qsizetype>(p.minInteger - d.point, 0);
    QString text(qsizetype(sign) + padding + d.point + (fraction > 0 ? fraction + 1 : 0), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (sign)
        *out++ = u'-';
    out = std::fill_n(out, padding, u'0');
    out = std::copy_n(digits, d.point, out);
    if (fraction > 0) {
        *out++ = u',';
        std::copy_n(digits + d.point, fraction, out);
    }
    return text;
}

}  // namespace

QString formatDate(const QDate& date)
{
    return date.isValid() ? formatParts(date, nullptr) : QString();
}

QString formatDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QTime time = value.time();
    return formatParts(value.date(), &time);
}

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) == 2)
        year = expandTwoDigitYear(year);
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Fifteen significant digits, as a double reliably holds, without trailing zeros.
QString formatNumber(double value)
{
    if (value == 0)
        value = 0;  // no "-0"
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(text.trimmed()).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatWithPattern(double value, const QString& pattern)
{
    const NumberPattern p = parsePattern(pattern);
    if (!std::isfinite(value))
        return formatNumber(value);
    DecimalDigits digits = digitsOf(std::fabs(value));
    return withPattern(value < 0, digits, p);
}

QString formatWithPattern(qint64 units, int scale, const QString& pattern)
{
    const NumberPattern p = parsePattern(pattern);
    // The magnitude without overflow for the smallest qint64.
    const quint64 magnitude = units < 0 ? quint64(-(units + 1)) + 1 : quint64(units);
    DecimalDigits digits = digitsOf(magnitude, scale);
    return withPattern(units < 0, digits, p);
}

}  // namespace text
