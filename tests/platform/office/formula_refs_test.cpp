/*
 * Checks the rewriting of references inside formula texts: from R1C1 to A1 notation, when a
 * formula is copied, and when rows are inserted. The functions take a string and return a new one,
 * so no workbook is needed.
 */
#include "platform/office/formula_refs.h"
#include "platform/office/office_error.h"

#include <gtest/gtest.h>

namespace f = office::formula;
using office::CellRef;

namespace {

// The position is row first, then column: {12, 3} is the cell C12.
struct R1C1Case {
    const char* r1c1;
    CellRef at;
    const char* a1;
};

class R1C1 : public ::testing::TestWithParam<R1C1Case> {};

TEST_P(R1C1, BecomesA1RelativeToTheCell)
{
    const R1C1Case& c = GetParam();
    EXPECT_EQ(f::fromR1C1(QString::fromUtf8(c.r1c1), c.at), QString::fromUtf8(c.a1));
}

// In C12, R5C:R[-1]C becomes C$5:C11: a plain number is absolute and gets a $, a bracketed one is
// added to the cell's position. The leading "=" is dropped, quoted text and sheet names stay as
// they are, and a lone C or R means a whole column or row.
INSTANTIATE_TEST_SUITE_P(Formulas, R1C1,
                         ::testing::Values(R1C1Case{"=SUM(R5C:R[-1]C)", {12, 3}, "SUM(C$5:C11)"},
                                           R1C1Case{"=SUM(R[1]C:R[10]C)", {8, 3}, "SUM(C9:C18)"},
                                           R1C1Case{"=SUM(R[-3]C:R[-1]C)", {7, 2}, "SUM(B4:B6)"},
                                           R1C1Case{"=R[-1]C[-1]*2", {5, 3}, "B4*2"},
                                           R1C1Case{"=RC1+R1C+R2C3", {5, 3}, "$A5+C$1+$C$2"},
                                           R1C1Case{"=ROUND(RC[-1],2)", {2, 2}, "ROUND(A2,2)"},
                                           R1C1Case{"=COUNT(C[-1])+SUM(R1:R2)", {2, 3}, "COUNT(B:B)+SUM($1:$2)"},
                                           R1C1Case{"=\"R1C1 \"&RC[1]", {2, 2}, "\"R1C1 \"&C2"},
                                           R1C1Case{"='Лист 2'!R1C1+Лист3!RC", {4, 2}, "'Лист 2'!$A$1+Лист3!B4"},
                                           R1C1Case{"rc[2]", {1, 1}, "C1"}));

TEST(R1C1Formula, ReferenceOutsideTheSheetIsAnError)
{
    // Five rows above row 3 would be row -2, and below two columns left of column 1 would be
    // column -1.
    EXPECT_THROW(f::fromR1C1(QStringLiteral("=R[-5]C"), {3, 1}), office::OfficeError);
    EXPECT_THROW(f::fromR1C1(QStringLiteral("=RC[-2]"), {3, 1}), office::OfficeError);
}

TEST(A1Formula, CopyMovesRelativeReferencesOnly)
{
    // The two numbers are rows down and columns right.
    EXPECT_EQ(f::shifted(QStringLiteral("SUM(C$5:C11)"), 0, 1), QStringLiteral("SUM(D$5:D11)"));
    EXPECT_EQ(f::shifted(QStringLiteral("$A$1+A1+$B2+C$3"), 2, 1), QStringLiteral("$A$1+B3+$B4+D$3"));
    // LOG10 is spelt like a cell address but is a function here, and the quoted "A1" is text;
    // neither moves.
    EXPECT_EQ(f::shifted(QStringLiteral("LOG10(A1)&\"A1\""), 1, 0), QStringLiteral("LOG10(A2)&\"A1\""));
    // A1 moved up leaves the sheet, so that reference alone turns into #REF!.
    EXPECT_EQ(f::shifted(QStringLiteral("A1+B2"), -1, 0), QStringLiteral("#REF!+B1"));
}

TEST(A1Formula, InsertedRowsMoveTheReferencesBelowThem)
{
    // Two rows go in before row 6: C5 lies above and stays, C9 becomes C11. A $ gives no
    // protection here, as $B$7 below shows.
    EXPECT_EQ(f::withRowsInserted(QStringLiteral("SUM(C5:C9)"), 6, 2), QStringLiteral("SUM(C5:C11)"));
    EXPECT_EQ(f::withRowsInserted(QStringLiteral("SUM(C5:C9)"), 5, 2), QStringLiteral("SUM(C7:C11)"));
    EXPECT_EQ(f::withRowsInserted(QStringLiteral("SUM($C$5:C9)"), 10, 2), QStringLiteral("SUM($C$5:C9)"));
    EXPECT_EQ(f::withRowsInserted(QStringLiteral("$B$7*2"), 7, 1), QStringLiteral("$B$8*2"));
}

}  // namespace
