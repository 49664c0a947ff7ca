/*
 * Checks how dates and numbers become text and are read back, in a fixed notation with day-first
 * dates and a decimal comma. Parsing yields an optional, so refused text is told apart from a real
 * value. Pattern formatting comes in two forms, one for a double and one for an integer with a
 * decimal scale, and both must round halves away from zero. One test changes the process-wide
 * default locale and sets it to C before it ends.
 */
#include "platform/text/formats.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Formats, DatesIgnoreTheDesktopLocale)
{
    // An American default would give month-first dates and a decimal point if the functions
    // consulted it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text::formatDate(QDate(2010, 2, 1)), QStringLiteral("01.02.2010"));
    EXPECT_EQ(text::formatDate(QDate()), QString());
    EXPECT_EQ(text::formatDateTime(QDateTime(QDate(2010, 2, 1), QTime(9, 5, 7))),
              QStringLiteral("01.02.2010 09:05:07"));
    EXPECT_EQ(text::formatNumber(2.5), QStringLiteral("2,5"));
    // The default locale outlives the test, so leaving the American one in place would reach later
    // tests in the same process.
    QLocale::setDefault(QLocale::c());
}

TEST(Formats, ParseDate)
{
    EXPECT_EQ(text::parseDate(QStringLiteral("01.02.2010")), QDate(2010, 2, 1));
    EXPECT_EQ(text::parseDate(QStringLiteral(" 1.2.2010 ")), QDate(2010, 2, 1));
    EXPECT_EQ(text::parseDate(QStringLiteral("29.02.2000")), QDate(2000, 2, 29));
    // Two-digit years are read relative to today, so the expectation is built from the current
    // year. The padding keeps two digits, as in 05 for 2005.
    const int yy = QDate::currentDate().year() % 100;
    EXPECT_EQ(text::parseDate(QStringLiteral("1.2.%1").arg(yy, 2, 10, QLatin1Char('0')))->year(),
              QDate::currentDate().year());
    // Refused are days and months that do not exist, slashes, a three-digit year and trailing
    // characters.
    for (const char* bad : {"29.02.2001", "32.01.2000", "01.13.2000", "", "01/02/2010", "1.2.201", "01.02.2010x"})
        EXPECT_FALSE(text::parseDate(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Formats, Numbers)
{
    EXPECT_EQ(text::formatNumber(12), QStringLiteral("12"));
    EXPECT_EQ(text::formatNumber(72.125), QStringLiteral("72,125"));
    // The double sum is slightly above 0.3; the output must not show that binary remainder.
    EXPECT_EQ(text::formatNumber(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(text::formatNumber(-1.5), QStringLiteral("-1,5"));
    EXPECT_EQ(text::formatNumber(-0.0), QStringLiteral("0"));
    EXPECT_EQ(text::parseNumber(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(text::parseNumber(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_EQ(text::parseNumber(QStringLiteral("-12")), -12.0);
    // Qt's own number parsing accepts nan and inf, so these two need refusing explicitly.
    for (const char* bad : {"", "abc", "1,2,3", "1 000", "nan", "inf"})
        EXPECT_FALSE(text::parseNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Formats, DisplayPatternsRoundHalfAwayFromZero)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {1.8, "#0.0#", "1,8"},
        {2, "#0.0#", "2,0"},
        {1.875, "#0.0#", "1,88"},
        {1.874, "#0.0#", "1,87"},
        {0.005, "#0.0#", "0,01"},
        {2.675, "#0.00", "2,68"},  // the binary value lies just below 2.675
        {1.005, "#0.00", "1,01"},
        {-2.675, "#0.00", "-2,68"},
        {-0.001, "#0.00", "0,00"},  // no negative zero
        {9.995, "#0.00", "10,00"},
        {99.999, "#0.0#", "100,0"},
        {12, "#0.00", "12,00"},
        {1234567.891, "#0.00", "1234567,89"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {7, "000", "007"},
        {0, "#", ""},
        {0.5, "#.##", ",5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::formatWithPattern(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
    }
    // Text other than a number pattern is refused with an exception, not copied to the output.
    EXPECT_THROW(text::formatWithPattern(1, QStringLiteral("0 руб.")), std::invalid_argument);
}

// The value is units divided by 10 to the power of scale: 72125 with scale 3 is 72.125, which
// rounds to 72,13. The lowest qint64 is included because its magnitude does not fit in qint64, so
// plain negation would overflow.
TEST(Formats, FixedPointPatternsKeepEveryDigit)
{
    struct Case {
        qint64 units;
        int scale;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {72125, 3, "#0.0#", "72,13"},
        {70500, 3, "#0.0#", "70,5"},
        {-5, 3, "#0.00", "-0,01"},
        {-4, 3, "#0.00", "0,00"},
        {0, 2, "#", ""},
        {7, 0, "000", "007"},
        {999995, 4, "#0.00", "100,00"},
        // Eighteen digits, more than a double holds.
        {Q_INT64_C(123456789012345678), 4, "#0.00", "12345678901234,57"},
        {std::numeric_limits<qint64>::min(), 0, "0", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::formatWithPattern(c.units, c.scale, QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.expected))
            << c.units << "e-" << c.scale << " with " << c.pattern;
    }
}

}  // namespace
