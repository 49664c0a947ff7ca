#include "platform/office/cell_input.h"

#include <gtest/gtest.h>

using office::CellInput;
using Kind = CellInput::Kind;

namespace {

struct Case {
    const char* typed;
    Kind kind;
    double number;     // Number; for Date the day number
    const char* text;  // Text
};

class CellInputCase : public ::testing::TestWithParam<Case> {};

TEST_P(CellInputCase, StoresWhatExcelStoresForTypedText)
{
    const Case& c = GetParam();
    const CellInput input = CellInput::interpret(QString::fromUtf8(c.typed));
    EXPECT_EQ(input.kind, c.kind) << c.typed;
    if (c.kind == Kind::Number || c.kind == Kind::Date) {
        EXPECT_DOUBLE_EQ(input.number, c.number) << c.typed;
    }
    if (c.kind == Kind::Text) {
        EXPECT_EQ(input.text, QString::fromUtf8(c.text)) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CellInputCase,
    ::testing::Values(Case{"12", Kind::Number, 12, ""}, Case{"2,5", Kind::Number, 2.5, ""},
                      Case{"-3", Kind::Number, -3, ""}, Case{"0", Kind::Number, 0, ""},
                      Case{"0,25", Kind::Number, 0.25, ""}, Case{"37,50", Kind::Number, 37.5, ""},
                      Case{"123456789012345", Kind::Number, 123456789012345.0, ""},
                      // dd.mm.yyyy: 40210 is Excel's day number of 01.02.2010
                      Case{"01.02.2010", Kind::Date, 40210, ""}, Case{"1.2.2010", Kind::Date, 40210, ""},
                      Case{"1.02.2010", Kind::Date, 40210, ""}, Case{"001.02.2010", Kind::Text, 0, "001.02.2010"},
                      Case{"1..2010", Kind::Text, 0, "1..2010"}, Case{"01.02.20100", Kind::Text, 0, "01.02.20100"},
                      Case{"'007", Kind::Text, 0, "007"}, Case{"'12", Kind::Text, 0, "12"},
                      // mends: no digit of a code is lost, no text becomes a formula
                      Case{"007", Kind::Text, 0, "007"}, Case{"1234567890123456", Kind::Text, 0, "1234567890123456"},
                      Case{"=1+1", Kind::Text, 0, "=1+1"},
                      // neither a number nor a date under the Russian settings
                      Case{"2.5", Kind::Text, 0, "2.5"}, Case{"31.02.2010", Kind::Text, 0, "31.02.2010"},
                      Case{"12 345", Kind::Text, 0, "12 345"}, Case{"123-456-789 01", Kind::Text, 0, "123-456-789 01"},
                      Case{"текст", Kind::Text, 0, "текст"}, Case{"", Kind::Empty, 0, ""}));

// A typed decimal is the double nearest to it, to the last bit, as parsing
// its text gives.
TEST(CellInputNumbers, AreTheNearestDoubles)
{
    for (const char* typed :
         {"0,1", "-0,3", "72,125", "2,675", "+7", "1234567890,12345", "99999999999999,9", "0,00000000000001"}) {
        const CellInput input = CellInput::interpret(QString::fromUtf8(typed));
        ASSERT_EQ(input.kind, Kind::Number) << typed;
        EXPECT_EQ(input.number, QString::fromUtf8(typed).replace(u',', u'.').toDouble()) << typed;
    }
}

TEST(ExcelDayNumber, CountsAsExcelFromMarch1900)
{
    EXPECT_EQ(office::excelDayNumber(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(office::excelDayNumber(QDate(2010, 2, 1)), 40210);
    EXPECT_EQ(office::dateFromExcelDayNumber(40210), QDate(2010, 2, 1));
    EXPECT_EQ(office::excelDayNumber(QDate(1900, 2, 1)), 0);  // before the leap-year mistake: not a date
}

}  // namespace
