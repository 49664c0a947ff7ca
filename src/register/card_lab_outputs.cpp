// What leaves the laboratory tab for Excel: the result sheet of the
// selected date and every date of the current method.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/lab_sheets.h"
#include "platform/export/excel_question.h"
#include "platform/office/excel.h"
#include "platform/text/formats.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/message_box.h"
#include "register/card_lab_pivot.h"
#include "register/card_print_menus.h"

namespace {

constexpr int kBloodTest = 1;
constexpr int kHeaderRow = 4;

}  // namespace

void TForm7::RxSpeedButton2Click()
{
    documents::SelectedStudy study;
    study.pivotHasRows = IBQuery3.active() && !IBQuery3.isEmpty();
    const int column = DBGridEh11->currentIndex().column();
    if (column >= 0 && column < DBGridEh11->columnCount() &&
        patients::pivotDateColumn(DBGridEh11->column(column).fieldName()) > 0)
        study.dateText = DBGridEh11->column(column).title();
    if (data::currentValue(dmV->IBQuery53, "N_LISSL").toLongLong() == kBloodTest)
        documents::TO_Excel_Analiz01(patients::templatePath(QStringLiteral("Анализ_01_Общ_ан_крови.xltx")),
                                     dmV->IBQuery1, study);
    else
        documents::TO_Excel_Analiz05(patients::templatePath(QStringLiteral("Анализ_05.xltx")), dmV->IBQuery1, study);
}

// Every date of the method, oldest first, in a new workbook: the method
// and the patient above, the indicators with their units and results by
// date below. The tab then shows its latest dates again.
void TForm7::Excel1Click()
{
    IBQuery2.close();
    IBQuery2.paramByName(QStringLiteral("n_lissl")).setValue(data::currentValue(dmV->IBQuery53, "N_LISSL"));
    IBQuery2.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
    IBQuery2.open();
    Create_Query(0);
    IBQuery3.open();
    const int dates = IBQuery2.recordCount();
    if (IBQuery3.isEmpty()) {
        dmV->LabIs();
        ui::messageBox(QStringLiteral("Нет данных."), ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    ExcelApp = office::ExcelApplication::Create();
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
    ExcelBook = ExcelApp.WorkBooks.Add();
    db::Query& patient = dmV->IBQuery1;
    ExcelApp.Cells(1, 1) = data::currentValue(dmV->IBQuery53, "NAME").toString();
    ExcelApp.Cells(2, 1) = patient.fieldByName(QStringLiteral("FAM")).asString() + QLatin1Char(' ') +
                           patient.fieldByName(QStringLiteral("IMJA")).asString() + QLatin1Char(' ') +
                           patient.fieldByName(QStringLiteral("OTCH")).asString();

    ExcelApp.Cells(kHeaderRow, 1) = QStringLiteral("Показатель");
    ExcelApp.Cells(kHeaderRow, 2) = QStringLiteral("Ед.изм.");
    int column = 3;
    for (IBQuery2.first(); !IBQuery2.eof(); IBQuery2.next())
        ExcelApp.Cells(kHeaderRow, column++) =
            text::formatDate(IBQuery2.fieldByName(QStringLiteral("DATE_ISSLED")).asDate());
    int row = kHeaderRow + 1;
    for (IBQuery3.first(); !IBQuery3.eof(); IBQuery3.next(), ++row) {
        for (int field = 0; field < dates + 2; ++field)
            ExcelApp.Cells(row, field + 1) = IBQuery3.field(field).asString();
    }
    dmV->LabIs();

    ExcelApp.Range(ExcelApp.Cells(kHeaderRow, 1), ExcelApp.Cells(row - 1, dates + 2)).Select();
    ExcelApp.Selection().Borders.LineStyle = 7;
    ExcelApp.Range(ExcelApp.Cells(1, 1), ExcelApp.Cells(kHeaderRow, dates + 2)).Select();
    ExcelApp.Selection().Font.Bold = true;
    ExcelApp.Cells.Select();
    ExcelApp.Selection().Rows.AutoFit();
    ExcelApp.Selection().Columns.AutoFit();
    ExcelApp.Range(QStringLiteral("A1")).Select();
    // Shown once it is whole: showing the workbook writes the file the user opens.
    ExcelApp.Application().Visible = true;
    askCloseExcel(ExcelApp, ExcelBook);
}
