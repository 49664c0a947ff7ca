#include "platform/db/value.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace db {

namespace {

qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// QVariant::toString() and toDouble() work on a Numeric too.
const bool converters = [] {
    QMetaType::registerConverter<Numeric, QString>([](const Numeric& n) { return n.toString(); });
    QMetaType::registerConverter<Numeric, double>(&Numeric::toDouble);
    QMetaType::registerConverter<Numeric, qlonglong>(
        [](const Numeric& n) { return qlonglong(n.units / powerOfTen(n.scale)); });
    return true;
}();

}  // namespace

double Numeric::toDouble() const
{
    return double(units) / double(powerOfTen(scale));
}

QString Numeric::toString(QChar decimalPoint) const
{
    // Written in place from the last digit backwards: the grid asks for every cell.
    const bool negative = units < 0;
    // The magnitude without overflow for the smallest qint64.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    int digits = 1;
    for (quint64 rest = magnitude / 10; rest != 0; rest /= 10)
        ++digits;
    const int shown = std::max(digits, scale + 1);  // "0.05", not ".05"
    QString text(qsizetype(negative) + shown + (scale > 0), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(text.data()) + text.size();
    quint64 rest = magnitude;
    for (int digit = 0; digit < shown; ++digit, rest /= 10) {
        if (digit == scale && scale > 0)
            *--p = decimalPoint.unicode();
        *--p = char16_t(u'0' + rest % 10);
    }
    if (negative)
        *--p = u'-';
    return text;
}

bool Numeric::fromDouble(double value, int scale, Numeric& out)
{
    // The shortest decimal text of the double is the value the user meant:
    // 1.005 rounds to 1.01, not to the 1.00 of its binary neighbour.
    if (!std::isfinite(value))
        return false;
    // Most values lie well within a quarter unit of the scale's grid (72.125
    // at three digits): that text rounds to the nearest unit, whatever its
    // further digits. Only a value near a half unit needs the text itself.
    // Below 2^40 units the scaled double and the text differ by less than
    // a thousandth of a unit.
    if (scale >= 0 && scale <= 15) {
        const double scaled = value * double(powerOfTen(scale));
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled) < 0x1p40 && std::fabs(scaled - nearest) < 0.25) {
            out.units = qint64(nearest);
            out.scale = scale;
            return true;
        }
    }
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (written.ec != std::errc())  // a magnitude no 64-bit units hold, or one very close to zero
        return parse(QString::number(value, 'f', QLocale::FloatingPointShortest), scale, out);
    QVarLengthArray<char16_t, sizeof shortest> text(written.ptr - shortest);
    std::copy(shortest, written.ptr, text.begin());
    return parse(QStringView(text.constData(), text.size()), scale, out);
}

bool Numeric::parse(QStringView text, int scale, Numeric& out)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    quint64 units = 0;
    int fraction = -1;  // digits seen after the point; -1 before it
    bool anyDigit = false;
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (!c.isDigit())
            return false;
        // Other scripts' digits count too; the ASCII ones without a table look-up.
        const int digit = c.unicode() <= u'9' ? c.unicode() - u'0' : c.digitValue();
        anyDigit = true;
        if (fraction >= scale) {  // beyond the scale: only the first such digit rounds
            if (fraction == scale)
                roundUp = digit >= 5;
            ++fraction;
            continue;
        }
        if (units > (limit - 9) / 10)
            return false;
        units = units * 10 + quint64(digit);
        if (fraction >= 0)
            ++fraction;
    }
    if (!anyDigit)
        return false;
    for (int f = std::max(fraction, 0); f < scale; ++f) {
        if (units > limit / 10)
            return false;
        units *= 10;
    }
    if (roundUp)
        ++units;
    out.units = negative ? -qint64(units) : qint64(units);
    out.scale = scale;
    return true;
}

}  // namespace db
