#pragma once

#include <QString>

namespace db {
class Query;
}

// The laboratory result sheets of one study date, from their Excel
// templates, printed from the card's laboratory tab.
namespace documents {

// What the card's pivot offers a result sheet: whether it shows any
// result, and the date of the column the user selected (its title; empty
// when the indicator, the unit or no column is selected).
struct SelectedStudy {
    bool pivotHasRows = false;
    QString dateText;
};

// The general blood test (method 1): each indicator's result in its own
// place of the form. The header holds the institution, the patient from
// `patient` (name, age in whole years today, policy number, epidemiological
// number); the date and the results are filled only when the pivot has
// rows, and a selected column that is not a date says "Неверная дата". The
// workbook is shown and "Закрыть EXCEL?" asked, through ExcelApp and ExcelBook.
void TO_Excel_Analiz01(const QString& templatePath, db::Query& patient, const SelectedStudy& study);

// Any other method (the current row of dmV.IBQuery53): the header as
// above with the method's name, then one table row per result that is not
// empty (indicator, result, unit, norm) from row 18, ruled, and the closing
// lines two rows below the table's next free row.
void TO_Excel_Analiz05(const QString& templatePath, db::Query& patient, const SelectedStudy& study);

}  // namespace documents
