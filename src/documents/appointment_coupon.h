#pragma once

#include <QString>

namespace db {
class Query;
}

namespace documents {

// The appointment coupon from its Excel template: the institution, the
// booked patient's epidemiological number, name and address, the day and
// time of the slot `day` stands on, the doctor `doctors` stands on, and the
// patient's age in whole years today (0 without a birth date, also kept in
// AgeYears) in the box for children up to 14 or the one for older
// patients. The workbook is shown and "Закрыть EXCEL?" asked, through
// ExcelApp and ExcelBook.
void printAppointmentCoupon(const QString& templatePath, db::Query& day, db::Query& doctors);

}  // namespace documents
