#include "platform/text/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace text {

namespace {

// Two-digit years fall in the hundred years around today, from 50 years back.
int expandTwoDigitYear(int yy) {
    const int threshold = QDate::currentDate().year() - 50;
    int year = threshold / 100 * 100 + yy;
    if (year < threshold) year += 100;
    return year;
}

struct FixedDigits {
    QString integer;   // without a sign, may be empty for 0
    QString fraction;  // exactly the requested number of digits
};

// |value| rounded half away from zero to `decimals` places. The rounding
// works on the 15 significant digits a double holds, so that a stored 2.675
// rounds to 2.68 as it reads, not down as its binary neighbour would.
FixedDigits roundedDigits(double value, int decimals) {
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.ddddddddddddddde±x
    QString digits = e.left(1) + e.mid(2, 14);
    int point = e.mid(e.indexOf(u'e') + 1).toInt() + 1;  // count of integer digits
    if (point < 1) {
        digits.prepend(QString(1 - point, u'0'));
        point = 1;
    }
    const qsizetype keep = point + decimals;
    if (digits.size() <= keep) digits.append(QString(keep + 1 - digits.size(), u'0'));
    const bool up = digits[keep] >= u'5';
    digits.truncate(keep);
    for (qsizetype i = keep - 1; up && i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            if (i == 0) {
                digits.prepend(u'1');
                ++point;
            }
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    QString integer = digits.left(point);
    while (integer.startsWith(u'0')) integer.remove(0, 1);
    return {integer, digits.mid(point)};
}

struct NumberPattern {
    int minInteger = 0;   // integer digits always shown ("0" placeholders)
    int minFraction = 0;  // fraction digits always shown
    int maxFraction = 0;  // fraction digits at most
};

NumberPattern parsePattern(const QString& pattern) {
    NumberPattern p;
    const qsizetype dot = pattern.indexOf(u'.');
    const QString integer = dot < 0 ? pattern : pattern.left(dot);
    const QString fraction = dot < 0 ? QString() : pattern.mid(dot + 1);
    for (const QString& part : {integer, fraction}) {
        for (QChar c : part) {
            if (c != u'0' && c != u'#')
                throw std::invalid_argument("unsupported display format: " + pattern.toStdString());
        }
    }
    const qsizetype firstZero = integer.indexOf(u'0');
    p.minInteger = firstZero < 0 ? 0 : int(integer.size() - firstZero);
    p.maxFraction = int(fraction.size());
    p.minFraction = int(fraction.lastIndexOf(u'0') + 1);
    return p;
}

}  // namespace

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatDateTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) == 2) year = expandTwoDigitYear(year);
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Fifteen significant digits, as a double reliably holds, without trailing zeros.
QString formatNumber(double value) {
    if (value == 0) value = 0;  // no "-0"
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(text.trimmed()).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatWithPattern(double value, const QString& pattern) {
    const NumberPattern p = parsePattern(pattern);
    FixedDigits d = roundedDigits(value, p.maxFraction);
    if (d.integer.size() < p.minInteger) d.integer.prepend(QString(p.minInteger - d.integer.size(), u'0'));
    while (d.fraction.size() > p.minFraction && d.fraction.endsWith(u'0')) d.fraction.chop(1);
    QString result = d.integer;
    if (!d.fraction.isEmpty()) result += u',' + d.fraction;
    const bool isZero = !std::any_of(result.cbegin(), result.cend(), [](QChar c) { return c > u'0' && c <= u'9'; });
    if (value < 0 && !isZero) result.prepend(u'-');
    return result;
}

}  // namespace text
