/*
 * Builds a table of release forms against benefit kinds, a pair of columns for each kind.
 * Otchet_Itog opens the kinds and the forms, writes the captions, then calls writeKind for one
 * kind after another, which rewinds the forms and runs a totals query for each of them on the
 * run's driving statement. Captions and figures match only because both walk the kinds in the same
 * order. The flag picks the sheets and also the date condition.
 */
#include "reports/drug_totals.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

namespace reports {

namespace {

using namespace drug_sql;

constexpr int kHeadingRow = 3;

// Any flag but "1" falls to the issue date condition.
const QString& periodCondition(const QString& flag)
{
    return flag == QLatin1String("1") ? kCurrentInPeriod : kIssuedInPeriod;
}

// The benefit kind is left out on purpose of the condition here: a form used by one kind gets a
// row under every kind, which keeps the rows aligned across the column pairs.
QString releaseFormsSql(const QString& flag)
{
    return QStringLiteral("select distinct sv.n_fvv, sv.name from ras_nakl r "
                          "join rashod ras on r.n_rnakl=ras.n_rnakl join sp_fvvod sv on ras.n_fvv=sv.n_fvv "
                          "where r.priz_rek=:flag and ") +
           periodCondition(flag) + QStringLiteral(" Order by sv.name");
}

// A sum without grouping returns one row even when nothing matches, with NULL in both columns.
QString formTotalSql(const QString& flag)
{
    return QStringLiteral("select sum(ras.kol_vid_up) as Kol, Sum(ras.kol_vid_up*sv.Cena) as Summa from ras_nakl r "
                          "join rashod ras on r.n_rnakl=ras.n_rnakl join sp_fvvod sv on ras.n_fvv=sv.n_fvv "
                          "where r.priz_rek=:flag and ") +
           periodCondition(flag) + QStringLiteral(" and r.n_katlgot=:kind and sv.n_fvv=:n_fvv");
}

Binds periodAndFlag(const QString& flag)
{
    return {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}, {QStringLiteral("flag"), flag}};
}

// Row 3: the number and name captions, then a pair of captions per kind
// (columns 3 and 4 for the first kind, 5 and 6 for the second ...).
// Returns the last column of the captions.
int writeHeadings(db::Query& kinds)
{
    ExcelApp.Cells(1, 1) = QStringLiteral("Итоговый отчет по категориям льгот ") + periodText(PeriodBegin, PeriodEnd);
    ExcelApp.Cells(kHeadingRow, 1) = "№ п/п";
    ExcelApp.Cells(kHeadingRow, 2) = "Наименование медикаментов";
    // Two kinds, for example, take columns 3 to 6, and 6 is returned.
    int last = 2;
    for (kinds.first(); !kinds.eof(); kinds.next()) {
        ExcelApp.Cells(kHeadingRow, last + 1) = kinds.fieldByName(QStringLiteral("NAME")).asString();
        ExcelApp.Cells(kHeadingRow, last + 2) = "Сумма";
        last += 2;
    }
    return last;
}

// One kind's pair of columns from column c: a row per release form, then
// "Итого". Returns the row of the totals.
int writeKind(ReportRun& run, db::Query& forms, const QVariant& kind, int c, const QString& flag)
{
    int row = kHeadingRow;
    int number = 0;
    double quantity = 0;
    double money = 0;
    showProgress(forms.recordCount());
    Binds values = periodAndFlag(flag);
    values.push_back({QStringLiteral("kind"), kind});
    // n_fvv must stay the last entry, because the loop replaces its value through values.back().
    values.push_back({QStringLiteral("n_fvv"), QVariant()});
    for (forms.first(); !forms.eof(); forms.next()) {
        stepProgress();
        ++row;
        // Columns 1 and 2 are written again for each kind, with the same content, since the forms
        // come in the same order.
        ExcelApp.Cells(row, 1) = ++number;
        ExcelApp.Cells(row, 2) = forms.fieldByName(QStringLiteral("NAME")).asString();
        values.back().second = forms.fieldByName(QStringLiteral("N_FVV")).value();
        readFirstRow(run.driving(), formTotalSql(flag), values, [&](db::Statement& total) {
            db::Field& kol = total.fieldByName(QStringLiteral("Kol"));
            db::Field& summa = total.fieldByName(QStringLiteral("Summa"));
            ExcelApp.Cells(row, c) = cellText(kol);
            ExcelApp.Cells(row, c + 1) = cellText(summa);
            // Only positive sums enter the totals: quantities of 10, -3 and 5 add up to 15.
            if (kol.asFloat() > 0)
                quantity += kol.asFloat();
            if (summa.asFloat() > 0)
                money += summa.asFloat();
        });
    }
    ++row;
    ExcelApp.Cells(row, 2) = "Итого";
    ExcelApp.Cells(row, c) = quantity;
    ExcelApp.Cells(row, c + 1) = money;
    return row;
}

// The money columns (the second of each kind's pair) show two decimals.
void showMoney(int totalsRow, int lastColumn)
{
    // With two kinds this formats columns 4 and 6, the totals row included.
    for (int c = 4; c <= lastColumn; c += 2)
        ExcelApp.Range(ExcelApp.Cells(kHeadingRow + 1, c), ExcelApp.Cells(totalsRow, c)).NumberFormat = "0.00";
}

}  // namespace

void Otchet_Itog(const QString& flag)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!askPeriod())
            return;
        db::Query& kinds = dmV->IBQuery4;
        db::Query& forms = dmV->IBQuery99;
        // Registered before anything is opened, so the early return without data is covered too.
        run.closeAtEnd(forms);
        run.closeAtEnd(kinds);
        kinds.reopen();
        // The query object is shared, so it is closed before its text changes; the parameters are
        // set after the text that names them.
        forms.close();
        forms.setSql(releaseFormsSql(flag));
        for (const auto& [name, value] : periodAndFlag(flag))
            forms.paramByName(name).setValue(value);
        forms.open();
        if (forms.isEmpty()) {
            showNoData();
            return;
        }
        // Opened only once there are forms, so a period without data leaves no empty workbook
        // behind.
        openEmptyWorkbook();
        const int lastColumn = writeHeadings(kinds);
        int totalsRow = kHeadingRow;
        int c = 3;
        // c moves two columns with each kind. Every call returns the same totals row, as the forms
        // do not change, so keeping the last result is enough.
        for (kinds.first(); !kinds.eof(); kinds.next(), c += 2)
            totalsRow = writeKind(run, forms, kinds.fieldByName(QStringLiteral("N_KATLGOT")).value(), c, flag);
        showMoney(totalsRow, lastColumn);
        frameBlock(kHeadingRow, 1, totalsRow, lastColumn);
        fitCells(Fit::RowsAndColumns);
        // Has to follow fitCells, which would otherwise replace the width of 7 with one fitted to
        // the contents of column 1, where the long title stands.
        ExcelApp.Range(ExcelApp.Cells(1, 1), ExcelApp.Cells(1, 1)).Select();
        ExcelApp.Selection().ColumnWidth = 7;
        ExcelApp.ActiveSheet().FitToPagesWide(1);
        showWorkbook();
    });
}

}  // namespace reports
