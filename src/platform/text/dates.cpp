#include "platform/text/dates.h"

#include <utility>

namespace text {

// Years, then months, then days; when the later day of month is smaller, a
// month is borrowed and counted with the length of the earlier date's month.
YearsMonthsDays dateDiff(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return {};
    QDate a = from;
    QDate b = to;
    if (a > b)
        std::swap(a, b);
    YearsMonthsDays diff;
    diff.years = b.year() - a.year();
    diff.months = b.month() - a.month();
    if (diff.months < 0) {
        diff.months += 12;
        --diff.years;
    }
    diff.days = b.day() - a.day();
    if (diff.days < 0) {
        diff.days += a.daysInMonth();
        if (diff.months == 0) {
            diff.months = 11;
            --diff.years;
        } else {
            --diff.months;
        }
    }
    return diff;
}

qint64 daysBetween(const QDate& from, const QDate& to)
{
    return from.daysTo(to);
}

QDate incMonth(const QDate& date, int months)
{
    return date.addMonths(months);  // Qt keeps the day, clamped to the month's end
}

int daysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

QDate lastDayOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// A birth date after `at` (a data-entry slip) gives 0, not the distance
// backwards that the calendar difference alone would give.
int wholeYears(const QDate& birth, const QDate& at)
{
    if (!birth.isValid() || !at.isValid() || birth > at)
        return 0;
    return dateDiff(birth, at).years;
}

// The day count is computed here, so the SQL reads "K.VOZR+6574" for 18 years.
QString sqlAgeBand(const QString& column, int years)
{
    const int days = years * 365 + years / 4;
    return column + (days < 0 ? QString() : QStringLiteral("+")) + QString::number(days);
}

}  // namespace text
