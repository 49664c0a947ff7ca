/*
 * Checks the decimal type Numeric, a whole number of units plus a count of decimals, as it is made
 * from text and from doubles. Both ways must round half away from zero, and doubles are held to
 * the result of parsing their shortest decimal text. Values that do not fit are refused without
 * touching the output. A separate test compares db::isNull with QVariant's own answer.
 */
#include "platform/db/value.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

using db::Numeric;

namespace {

struct ParseCase {
    const char* text;
    int scale;
    bool ok;
    // Compared only where ok is true; the zeros in the refused cases are placeholders.
    qint64 units;
};

TEST(NumericTest, ParsesEitherDecimalSeparatorAndRoundsHalfAwayFromZero)
{
    // The text is scaled to the asked number of decimals: "12" at scale 2 gives 1200 units. Twenty
    // nines exceed a signed 64-bit integer and are refused, like an empty text or a second
    // separator.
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
    // Fewer digits than decimals: zeros are filled in after the separator and one before it.
    EXPECT_EQ((Numeric{-5, 2}).toString(), QStringLiteral("-0.05"));
    EXPECT_EQ((Numeric{1200, 2}).toString(), QStringLiteral("12.00"));
    Numeric rounded;
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value would give
    // 100 units. Rounding it as written gives 101.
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

TEST(NumericTest, DoublesRoundAsTheirShortestTextAtEveryScale)
{
    // The value's shortest decimal text, rounded half away from zero: what
    // a user who typed the number meant, including values a hair's breadth
    // from a half unit (2.675 is stored as 2.67499999...).
    const auto asText = [](double d, int scale) {
        Numeric n;
        EXPECT_TRUE(Numeric::parse(QString::number(d, 'f', QLocale::FloatingPointShortest), scale, n)) << d;
        return n;
    };
    // A fixed seed, so a failure shows up again with the same values on the next run.
    std::mt19937_64 random(20261226);
    // Exponents of ten: the magnitudes run from 1e-7 to 1e12, with the sign alternating below.
    std::uniform_real_distribution<double> magnitude(-7.0, 12.0);
    std::vector<double> values{2.675, -2.675, 1.005, 0.1 + 0.2, 72.125, -0.0, 0.5, -1.5, 1099511627775.5};
    for (int i = 0; i < 20000; ++i) {
        const double d = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
        values.push_back(d);
        // Thousandths plus half a thousandth: 0.1234 becomes 0.123 and then 0.1235, where the
        // rounding direction at scale 3 is decided by the last digit.
        values.push_back(std::round(d * 1000.0) / 1000.0 + 0.0005);  // on a half unit of scale 3
    }
    for (const double d : values)
        for (int scale = 0; scale <= 6; ++scale) {
            Numeric n;
            if (!Numeric::fromDouble(d, scale, n))
                continue;  // beyond the units; refusals are checked below
            ASSERT_EQ(n, asText(d, scale)) << std::setprecision(17) << d << " scale " << scale;
        }
}

TEST(ValueTest, NullIsWhatQVariantCallsNull)
{
    int something = 0;
    // The expected answer comes from QVariant itself, so the cases holding a null QString or an
    // invalid QDate follow Qt's rule and not a guess written down here.
    const std::vector<QVariant> values{QVariant(),
                                       QVariant(QMetaType::fromType<QString>()),
                                       QVariant(QMetaType::fromType<qlonglong>()),
                                       QVariant::fromValue(static_cast<void*>(nullptr)),
                                       QVariant::fromValue(static_cast<void*>(&something)),
                                       QVariant(QString()),
                                       QVariant(QStringLiteral("a")),
                                       QVariant(qlonglong(0)),
                                       QVariant::fromValue(Numeric{0, 2}),
                                       QVariant(QDate())};
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(db::isNull(values[i]), values[i].isNull()) << "case " << i;
}

TEST(NumericTest, DoublesTheUnitsCannotHoldAreRefused)
{
    // A recognisable value that each refusal must leave as it is.
    Numeric n{7, 0};
    // 1e17 alone would fit 64 bits; at scale 3 it needs 1e20 units and does not. The others are
    // tried at scale 0.
    for (const double d : {1e20, -1e19, 1e17, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Numeric::fromDouble(d, d == 1e17 ? 3 : 0, n)) << d;
        EXPECT_EQ(n, (Numeric{7, 0})) << d;
    }
}

}  // namespace
