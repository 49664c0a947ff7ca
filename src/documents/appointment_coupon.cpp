/*
 * Fills an Excel template with a booked appointment, cell by cell, from the rows on which the two
 * datasets already stand; neither is moved. The workbook is held in the shared ExcelApp and
 * ExcelBook, and is made visible only after the last cell is written.
 */
#include "documents/appointment_coupon.h"

#include "platform/db/query.h"
#include "platform/export/excel_question.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace documents {

namespace {

constexpr int kOldestChild = 14;

QString text(db::Query& dataset, const char* field)
{
    // A closed or empty dataset and an unknown field all give an empty text, so a coupon can be
    // printed with gaps.
    db::Field* f = dataset.active() && !dataset.isEmpty() ? dataset.findField(QString::fromUtf8(field)) : nullptr;
    return f ? f->displayText() : QString();
}

QDate birthDate(db::Query& day)
{
    db::Field* birth = day.active() && !day.isEmpty() ? day.findField(QStringLiteral("Vozr")) : nullptr;
    return birth ? birth->asDate() : QDate();
}

}  // namespace

void printAppointmentCoupon(const QString& templatePath, db::Query& day, db::Query& doctors)
{
    ExcelApp = office::ExcelApplication::Create();
    // Set before the template is opened, so that its event handlers do not run and Excel asks
    // nothing while the cells are filled.
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
    ExcelBook = ExcelApp.WorkBooks.Add(templatePath);
    ExcelApp.Cells(2, 1) = InstitutionName;
    ExcelApp.Cells(8, 20) = text(day, "UID");
    ExcelApp.Cells(11, 1) = text(day, "Fio");
    ExcelApp.Cells(14, 1) = text(day, "Name_Raion") + QStringLiteral(" р-он ") + text(day, "Nas_punkt") +
                            QLatin1Char(' ') + text(day, "Adres");
    ExcelApp.Cells(18, 8) = text(day, "dat_pr");
    ExcelApp.Cells(18, 22) = text(day, "Time_priem");
    ExcelApp.Cells(20, 8) =
        text(doctors, "fam") + QLatin1Char(' ') + text(doctors, "Nam") + QLatin1Char(' ') + text(doctors, "otch");
    AgeYears = uint16_t(text::wholeYears(birthDate(day), QDate::currentDate()));
    // Only one of the two boxes is written: an age of 14 goes to column 19, an age of 15 to column
    // 45.
    if (AgeYears <= kOldestChild)
        ExcelApp.Cells(22, 19) = int(AgeYears);
    else
        ExcelApp.Cells(22, 45) = int(AgeYears);
    ExcelApp.Application().Visible = true;
    askCloseExcel(ExcelApp, ExcelBook);
}

}  // namespace documents
