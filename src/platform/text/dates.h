#pragma once

#include <QDate>
#include <QString>

namespace text {

struct YearsMonthsDays {
    int years = 0;
    int months = 0;
    int days = 0;
};

// Calendar difference between two dates (the later minus the earlier).
YearsMonthsDays dateDiff(const QDate& from, const QDate& to);
// Days from `from` to `to` (negative when `to` is earlier).
qint64 daysBetween(const QDate& from, const QDate& to);
// The same day `months` months later (or earlier), clamped to the month's end.
QDate incMonth(const QDate& date, int months);
int daysInMonth(int year, int month);
QDate lastDayOfMonth(const QDate& date);

// Whole years of age at `at`: one year less while the birthday of that year
// has not been reached; an empty birth date counts as earlier than any date.
int wholeYears(const QDate& birth, const QDate& at);

// The report queries' age test: `column` + years*365 + years/4 days, as SQL.
QString sqlAgeBand(const QString& column, int years);

}  // namespace text
