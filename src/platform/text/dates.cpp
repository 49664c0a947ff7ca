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

// Years between the two dates, one less while the birth's month and day
// (as month*100 + day) are still ahead in the year of `at`.
QString sqlWholeYears(const QString& birth, const QString& at)
{
    const QString date = QStringLiteral("cast(%1 as date)").arg(at);
    return QStringLiteral("(extract(year from %2)-extract(year from %1)"
                          "-iif(extract(month from %2)*100+extract(day from %2)"
                          "<extract(month from %1)*100+extract(day from %1),1,0))")
        .arg(birth, date);
}

}  // namespace text
