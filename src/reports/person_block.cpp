/*
 * Copies the statement's current row into nine cells of one sheet row. It neither moves the
 * statement nor chooses the row, so the caller advances both and keeps the running number.
 */
#include "reports/person_block.h"

#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/drug_list.h"
#include "reports/report_texts.h"

#include <QDate>

namespace reports {

void writePersonBlock(int row, int number, db::Statement& p)
{
    ExcelApp.Cells(row, 1) = number;
    ExcelApp.Cells(row, 2) = fieldText(p, "fam");
    ExcelApp.Cells(row, 3) = fieldText(p, "imja");
    ExcelApp.Cells(row, 4) = fieldText(p, "otch");
    ExcelApp.Cells(row, 5) = fieldText(p, "pol");
    ExcelApp.Cells(row, 6) = text::wholeYears(p.fieldByName(QStringLiteral("vozr")).asDate(), QDate::currentDate());
    ExcelApp.Cells(row, 7) = codeText(CodedColumn::PlaceOfLiving, fieldText(p, "pr_live"));
    ExcelApp.Cells(row, 8) = fieldText(p, "raion");
    // The space is added even when the settlement or the address is empty.
    ExcelApp.Cells(row, 9) = fieldText(p, "nas_punkt") + QLatin1Char(' ') + fieldText(p, "adres");
}

}  // namespace reports
