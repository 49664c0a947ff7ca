/*
 * Checks the calendar arithmetic of the text helpers against literal dates picked where months and
 * years are uneven: month ends, leap days and reversed or null dates. The differences and ages run
 * through tables whose failure messages print the dates of the row, while the signed day count,
 * month shifts and month lengths are compared one by one. No test shares state with another.
 */
#include "platform/text/dates.h"

#include <gtest/gtest.h>

namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

TEST(Dates, DateDiffInYearsMonthsDays)
{
    struct Case {
        QDate from, to;
        int years, months, days;
    };
    // Whole months are taken first and the rest is days: from 15.01.2020, eleven months reach
    // 15.12.2020, and 26 more days reach 10.01.2021.
    const Case cases[] = {
        {d(2000, 1, 1), d(2000, 1, 1), 0, 0, 0},
        {d(2000, 1, 15), d(2001, 3, 20), 1, 2, 5},
        {d(2000, 1, 31), d(2000, 3, 1), 0, 1, 1},     // borrow counts January's 31 days
        {d(2020, 2, 29), d(2021, 2, 28), 0, 11, 28},  // borrow counts leap February's 29
        {d(2020, 2, 29), d(2021, 3, 1), 1, 0, 1},
        {d(2020, 1, 15), d(2021, 1, 10), 0, 11, 26},
        {d(1999, 12, 31), d(2000, 1, 1), 0, 0, 1},
        {d(2001, 3, 20), d(2000, 1, 15), 1, 2, 5},  // order does not matter
    };
    for (const Case& c : cases) {
        const text::YearsMonthsDays r = text::dateDiff(c.from, c.to);
        EXPECT_EQ(std::tuple(r.years, r.months, r.days), std::tuple(c.years, c.months, c.days))
            << c.from.toString(Qt::ISODate).toStdString() << " .. " << c.to.toString(Qt::ISODate).toStdString();
    }
    // A null date gives a zero difference instead of an error.
    const text::YearsMonthsDays empty = text::dateDiff(QDate(), d(2000, 1, 1));
    EXPECT_EQ(std::tuple(empty.years, empty.months, empty.days), std::tuple(0, 0, 0));
}

TEST(Dates, WholeYears)
{
    struct Case {
        QDate birth, at;
        int years;
    };
    const Case cases[] = {
        {d(1980, 5, 10), d(2020, 5, 9), 39},
        {d(1980, 5, 10), d(2020, 5, 10), 40},
        {d(1980, 5, 10), d(2020, 4, 30), 39},
        {d(2000, 2, 29), d(2001, 2, 28), 0},  // a 29 February birthday is reached on 1 March
        {d(2000, 2, 29), d(2001, 3, 1), 1},
        {d(2000, 2, 29), d(2004, 2, 29), 4},
        {d(2010, 1, 1), d(2009, 1, 1), 0},  // born after the date
        {QDate(), d(2020, 1, 1), 0},
        {d(2000, 1, 1), QDate(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::wholeYears(c.birth, c.at), c.years) << c.birth.toString(Qt::ISODate).toStdString();
}

TEST(Dates, DaysBetweenIsSigned)
{
    // 2000 is a leap year, so 29 February lies between the two dates; in 2001 they are neighbours.
    EXPECT_EQ(text::daysBetween(d(2000, 2, 28), d(2000, 3, 1)), 2);
    EXPECT_EQ(text::daysBetween(d(2001, 2, 28), d(2001, 3, 1)), 1);
    EXPECT_EQ(text::daysBetween(d(2001, 3, 1), d(2001, 2, 28)), -1);
}

TEST(Dates, IncMonthClampsToMonthEnd)
{
    EXPECT_EQ(text::incMonth(d(2001, 1, 31), 1), d(2001, 2, 28));
    EXPECT_EQ(text::incMonth(d(2000, 1, 31), 1), d(2000, 2, 29));
    EXPECT_EQ(text::incMonth(d(2000, 3, 31), -1), d(2000, 2, 29));
    EXPECT_EQ(text::incMonth(d(2000, 11, 30), 3), d(2001, 2, 28));
    // Twelve months back is January 2000, and the thirteenth crosses into December 1999; day 15
    // exists there, so nothing is clamped.
    EXPECT_EQ(text::incMonth(d(2001, 1, 15), -13), d(1999, 12, 15));
}

TEST(Dates, MonthLengths)
{
    EXPECT_EQ(text::daysInMonth(2000, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_EQ(text::daysInMonth(1900, 2), 28);
    EXPECT_EQ(text::daysInMonth(2024, 4), 30);
    EXPECT_EQ(text::daysInMonth(2024, 12), 31);
    EXPECT_EQ(text::lastDayOfMonth(d(2024, 2, 10)), d(2024, 2, 29));
    EXPECT_EQ(text::lastDayOfMonth(d(2023, 12, 1)), d(2023, 12, 31));
}

}  // namespace
