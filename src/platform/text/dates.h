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

// wholeYears as an SQL integer expression, for the reports' age tests:
// ("k.vozr", ":end") gives the whole years of k.vozr at :end. `at` is a date
// column, parameter or literal (cast to a date here, so a parameter is typed).
// It compares month and day, so a 29 February birthday is reached on 1 March
// in other years, as wholeYears reaches it. NULL when the birth date is NULL;
// negative, so in no band from 0 on, when the birth lies after `at`.
QString sqlWholeYears(const QString& birth, const QString& at);

}  // namespace text
