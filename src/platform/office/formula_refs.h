#pragma once

#include "platform/office/cell_ref.h"

#include <QString>

// Rewriting of the cell references inside formulas. Texts between double
// quotes and quoted sheet names are never touched; function names are not
// mistaken for references ("LOG10(" is a function, "LOG10" alone a cell).
namespace office::formula {

// A formula in R1C1 notation written into cell `at`, in the A1 notation the
// file stores, without the leading "=": "=SUM(R5C:R[-1]C)" at C12 gives
// "SUM(C$5:C11)". A reference that falls outside the sheet is an OfficeError.
QString fromR1C1(const QString& r1c1, CellRef at);

// The formula of a cell copied `rowOffset` rows down and `columnOffset`
// columns right: its relative references move with it, the absolute ones
// stay; a reference pushed off the sheet becomes #REF!, as in Excel.
QString shifted(const QString& a1, int rowOffset, int columnOffset);

// The formula after `count` rows were inserted above row `row`: every
// reference to that row or a later one moves down, absolute or not.
QString withRowsInserted(const QString& a1, int row, int count);

}  // namespace office::formula
