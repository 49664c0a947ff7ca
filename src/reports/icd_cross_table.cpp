#include "reports/clinic_work.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

#include <QHash>
#include <QVariant>
#include <utility>
#include <vector>

namespace reports {

namespace {

constexpr int kHeadingRow = 3;
constexpr int kFirstRow = 4;
constexpr int kFirstCodeColumn = 2;
constexpr int kProgressMaximum = 40;

// Every code some patient has.
const QString kCodesSql =
    QStringLiteral("Select distinct d7.nom7,d7.kod from diag7 d7,diag_pacien d Where d7.nom7=d.nom7 Order By d7.kod");
// The institutions that have patients.
const QString kInstitutionsSql =
    QStringLiteral("Select distinct s.kod_lpu,s.name from sp_lpu s, karta k Where k.kod_lpu=s.kod_lpu Order By s.name");

const QString kOfInstitution = QStringLiteral("k.kod_lpu=:lpu");
const QString kOfNone = QStringLiteral("k.kod_lpu is null");

// The diagnoses of the patients of an institution (or of none) by code: a
// patient with one code twice counts twice.
QString byCodeSql(const QString& institution)
{
    return QStringLiteral("Select d.nom7, count(*) as kol_bol from karta k,diag_pacien d Where k.nom=d.nom and ") +
           institution + QStringLiteral(" group by d.nom7");
}

QString withoutDiagnosisSql(const QString& institution)
{
    return QStringLiteral("Select count(*) as kol_bol from karta k Where ") + institution +
           QStringLiteral(" and not exists (Select d.nom7 from diag_pacien d Where d.nom=k.nom)");
}

// The columns of the table: the codes read once at the start of the run,
// so that a code added while the rows are counted cannot shift them (nor
// be counted in a column the heading does not name).
class CodeColumns {
public:
    // On IBSQL1; false when no patient has a diagnosis.
    bool read()
    {
        db::Statement& s = dmV->IBSQL1;
        execStatement(s, kCodesSql, {});
        for (; !s.eof(); s.next()) {
            columnOf_.insert(s.fieldByName(QStringLiteral("nom7")).asInteger(), kFirstCodeColumn + int(codes_.size()));
            codes_.push_back(fieldText(s, "kod"));
        }
        s.close();
        return !codes_.empty();
    }

    int withoutDiagnosis() const { return kFirstCodeColumn + int(codes_.size()); }
    int last() const { return withoutDiagnosis(); }

    void writeHeading() const
    {
        ExcelApp.Cells(kHeadingRow, 1) = "ЛПУ \\ МКБ-10";
        for (size_t i = 0; i < codes_.size(); ++i)
            ExcelApp.Cells(kHeadingRow, kFirstCodeColumn + int(i)) = codes_[i];
        ExcelApp.Cells(kHeadingRow, withoutDiagnosis()) = "Без диагнозов";
    }

    // The counts of one row on IBSQL3, each written only when above 0.
    void writeCounts(int row, const QString& institution, const Binds& values) const
    {
        db::Statement& s = dmV->IBSQL3;
        execStatement(s, byCodeSql(institution), values);
        for (; !s.eof(); s.next())
            if (const auto column = columnOf_.constFind(s.fieldByName(QStringLiteral("nom7")).asInteger());
                column != columnOf_.constEnd())
                writeCount(row, *column, s);
        s.close();
        readFirstRow(s, withoutDiagnosisSql(institution), values,
                     [&](db::Statement& count) { writeCount(row, withoutDiagnosis(), count); });
    }

private:
    static void writeCount(int row, int column, db::Statement& s)
    {
        if (const int count = s.fieldByName(QStringLiteral("kol_bol")).asInteger(); count > 0)
            ExcelApp.Cells(row, column) = count;
    }

    std::vector<QString> codes_;
    QHash<int, int> columnOf_;  // the column of a DIAG7 key
};

// One row per institution that has patients; returns the next row.
int writeInstitutions(const CodeColumns& columns)
{
    showProgress(kProgressMaximum);
    db::Statement& s = dmV->IBSQL2;
    execStatement(s, kInstitutionsSql, {});
    int row = kFirstRow;
    for (; !s.eof(); s.next(), ++row) {
        ExcelApp.Cells(row, 1) = fieldText(s, "name");
        columns.writeCounts(row, kOfInstitution,
                            {{QStringLiteral("lpu"), s.fieldByName(QStringLiteral("kod_lpu")).value()}});
        stepProgress();
    }
    s.close();
    return row;
}

// Each column's sum of the rows above, as a formula relative to its cell.
void writeTotals(int row, int lastColumn)
{
    ExcelApp.Cells(row, 1) = "ИТОГО";
    ExcelApp.Cells(row, 2).Select();
    ExcelApp.ActiveCell().FormulaR1C1 = QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(row - kFirstRow);
    ExcelApp.ActiveCell().Copy();
    ExcelApp.Range(ExcelApp.Cells(row, 3), ExcelApp.Cells(row, lastColumn)).Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.CutCopyMode = false;
}

void finishTable(int totals, int lastColumn)
{
    for (const int row : {kHeadingRow, totals}) {
        ExcelApp.Range(ExcelApp.Cells(row, 1), ExcelApp.Cells(row, lastColumn)).Select();
        ExcelApp.Selection().Font.Bold = true;
    }
    frameBlock(kHeadingRow, 1, totals, lastColumn);
    fitCells(Fit::RowsAndColumns);
    ExcelApp.Range("A1").Select();
    ExcelApp.Selection().Font.Bold = true;
    ExcelApp.Selection().Font.Color = -16776961;  // red
}

}  // namespace

void icdCrossTable()
{
    runReport(TransactionMode::Own, [](ReportRun&) {
        CodeColumns columns;
        if (!columns.read()) {
            showNoData();
            return;
        }
        openEmptyWorkbook();
        ExcelApp.Cells(1, 1) = "Сводный отчет по нозологиям";
        columns.writeHeading();
        int row = writeInstitutions(columns);
        ExcelApp.Cells(row, 1) = "Без ЛПУ";
        columns.writeCounts(row, kOfNone, {});
        writeTotals(row + 1, columns.last());
        finishTable(row + 1, columns.last());
        showWorkbook();
    });
}

}  // namespace reports
