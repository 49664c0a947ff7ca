#pragma once

#include <QDate>
#include <QString>

namespace office {

// What a cell stores for a text written into it, as Excel stores the same
// text typed under the Russian settings (short date dd.mm.yyyy, decimal
// comma):
//   "12", "-3", "2,5"       a number
//   "01.02.2010"            a date (a day number with a date format)
//   "'007"                  the text after the apostrophe
//   ""                      nothing (the cell is cleared)
//   anything else           the text itself.
// Two exceptions keep data intact where Excel would change it: a text never
// becomes a formula ("=1+1" stays text), and a digit string that starts
// with 0 or has more than 15 digits stays text, so no policy number or code
// loses a digit.
struct CellInput {
    enum class Kind { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0;    // Number, and Date as the day number
    QString text;         // Text
    bool quoted = false;  // Text that was written with a leading apostrophe

    static CellInput interpret(const QString& typed);
};

// Excel's day number of a date (1900 system: 1 is 01.01.1900, with the
// phantom 29.02.1900 that Excel counts); 0 for dates before 01.03.1900.
double excelDayNumber(const QDate& date);
QDate dateFromExcelDayNumber(double day);

}  // namespace office
