#include "platform/db/value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using db::Numeric;

namespace {

struct ParseCase {
    const char* text;
    int scale;
    bool ok;
    qint64 units;
};

TEST(NumericTest, ParsesEitherDecimalSeparatorAndRoundsHalfAwayFromZero)
{
    const ParseCase cases[] = {
        {"72,125", 3, true, 72125}, {"72.125", 3, true, 72125}, {" 1.255 ", 2, true, 126},
        {"-1.255", 2, true, -126},  {"1.254", 2, true, 125},    {"12", 2, true, 1200},
        {",5", 1, true, 5},         {"+3", 0, true, 3},         {"", 2, false, 0},
        {"1,2,3", 2, false, 0},     {"12a", 0, false, 0},       {"99999999999999999999", 0, false, 0},
    };
    for (const ParseCase& c : cases) {
        Numeric n;
        EXPECT_EQ(Numeric::parse(QString::fromUtf8(c.text), c.scale, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, (Numeric{c.units, c.scale})) << c.text;
        }
    }
}

TEST(NumericTest, TextKeepsEveryScaleDigitAndDoublesRoundAsWritten)
{
    EXPECT_EQ((Numeric{72125, 3}).toString(QLatin1Char(',')), QStringLiteral("72,125"));
    EXPECT_EQ((Numeric{-5, 2}).toString(), QStringLiteral("-0.05"));
    EXPECT_EQ((Numeric{1200, 2}).toString(), QStringLiteral("12.00"));
    Numeric rounded;
    ASSERT_TRUE(Numeric::fromDouble(1.005, 2, rounded));
    EXPECT_EQ(rounded, (Numeric{101, 2}));
    ASSERT_TRUE(Numeric::fromDouble(-2.5, 0, rounded));
    EXPECT_EQ(rounded, (Numeric{-3, 0}));
    EXPECT_DOUBLE_EQ((Numeric{125, 2}).toDouble(), 1.25);
    // Through a QVariant, as the rest of the program sees it.
    const QVariant v = QVariant::fromValue(Numeric{70500, 3});
    EXPECT_EQ(v.toString(), QStringLiteral("70.500"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 70.5);
    EXPECT_EQ(v, QVariant::fromValue(Numeric{70500, 3}));
}

TEST(NumericTest, DoublesTheUnitsCannotHoldAreRefused)
{
    Numeric n{7, 0};
    for (const double d : {1e20, -1e19, 1e17, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Numeric::fromDouble(d, d == 1e17 ? 3 : 0, n)) << d;
        EXPECT_EQ(n, (Numeric{7, 0})) << d;
    }
}

}  // namespace
