#pragma once

#include <QDate>
#include <QString>

namespace text {

struct YearsMonthsDays {
    int years = 0;
    int months = 0;
    int days = 0;
};

// Calendar difference between two dates (the later minus the earlier); a day
// borrow counts the days of the earlier date's month. Zero for an empty date.
YearsMonthsDays dateDiff(const QDate& from, const QDate& to);
// Days from `from` to `to` (negative when `to` is earlier).
qint64 daysBetween(const QDate& from, const QDate& to);
// The same day `months` months later (or earlier), clamped to the month's end.
QDate incMonth(const QDate& date, int months);
int daysInMonth(int year, int month);
QDate lastDayOfMonth(const QDate& date);

// Whole years of age at `at`: the years of dateDiff, so one year less while
// the birthday of that year has not been reached (29 February counts as reached
// on 1 March). 0 when either date is empty or the birth lies after `at`.
int wholeYears(const QDate& birth, const QDate& at);

// The report queries' age test as SQL: `column` plus years*365 + years/4 days
// (integer division), the day count written out: ("K.VOZR", 18) -> "K.VOZR+6574".
QString sqlAgeBand(const QString& column, int years);

}  // namespace text
