#include "statforms/dispensary_summary.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/export/excel_question.h"
#include "platform/office/excel.h"
#include "reports/dispensary_person.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"
#include "statforms/statistical_module.h"

#include <QStringList>
#include <utility>

namespace statforms {

namespace {

constexpr int kProgressMaximum = 50;
constexpr int kFirstRow = 5;
constexpr int kLastColumn = 14;
constexpr int kExaminedColumn = 12;
// The dispensary examination among the laboratory methods.
constexpr int kExaminationMethod = 22;

// The patient k has a diagnosis of the kind, the dispensary lists' HIV or
// hepatitis; of any other kind, any diagnosis.
QString hasDiagnosis(int16_t kind)
{
    const QString codes = kind == 1 || kind == 2
                              ? QStringLiteral(" and ") + reports::dispensaryTest(QString::number(kind)).test
                              : QString();
    return QStringLiteral(
               "exists (select d.nom_dp from diag_pacien d join diag7 d7 on d7.nom7=d.nom7 where d.nom=k.nom%1)")
        .arg(codes);
}

const QString kAliveAtStart = QStringLiteral("(k.data_smerti is null or k.data_smerti>=:begin)");
const QString kAliveAtEnd = QStringLiteral("(k.data_smerti is null or k.data_smerti>=:end)");
const QString kTakenBeforeEnd = QStringLiteral("k.dat_post_uch<:end");

QString removedFor(int reason)
{
    return kAliveAtStart + QStringLiteral(" and ") + kTakenBeforeEnd +
           QStringLiteral(" and k.dat_snyat_uch between :begin and :end and k.prich_snyat_uch=%1").arg(reason);
}

// The sub-counts of columns 4 to 11 in the order of the columns, each a
// condition on the patient k; `homeTerritory` is the condition of columns
// 7 and 8 (none in the row of patients without a district).
std::vector<std::pair<const char*, QString>> columnConditions(const QString& homeTerritory)
{
    return {
        {"Vsego_U", QStringLiteral("k.data_smerti between :begin and :end")},
        {"Vsego_Vyb", removedFor(6)},
        {"Vsego_Vyb_UIN", removedFor(8)},
        {"Vsego_D", kAliveAtStart + homeTerritory},
        {"Vsego_D_End", kAliveAtEnd + homeTerritory},
        {"Vsego_Vyb_Neprog", removedFor(7)},
        {"Vsego_Sost", kAliveAtStart + QStringLiteral(" and ") + kTakenBeforeEnd +
                           QStringLiteral(" and (k.dat_snyat_uch is null or k.dat_snyat_uch>:begin)")},
        {"Vsego_Sost_End", kAliveAtEnd + QStringLiteral(" and ") + kTakenBeforeEnd +
                               QStringLiteral(" and (k.dat_snyat_uch is null or k.dat_snyat_uch>:end)")},
    };
}

// One sub-count over the patients of the kind that `patients` selects,
// with the column's condition when it has one.
QString subCount(int16_t kind, const QString& patients, const QString& condition, const char* alias)
{
    return QStringLiteral("(select count(*) from karta k where %1 and %2%3) as %4")
        .arg(patients, hasDiagnosis(kind), condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition,
             QLatin1String(alias));
}

QString subCounts(int16_t kind, const QString& patients, const QString& homeTerritory)
{
    QStringList counts;
    for (const auto& [alias, condition] : columnConditions(homeTerritory))
        counts << subCount(kind, patients, condition, alias);
    return counts.join(QStringLiteral(",\n"));
}

const QString kOfDistrict = QStringLiteral("k.cod_raion=s.cod_raion");
// A patient whose district the book does not know (none given included)
// is in no district row, and so in the row "Нет района" alone.
const QString kOfNoDistrict =
    QStringLiteral("not exists (select s.cod_raion from sp_raion s where s.cod_raion=k.cod_raion)");
const QString kOfHomeTerritory = QStringLiteral(" and k.cod_ter=:ter");

// Every district with patients of the kind, by name: the patients and the
// sub-counts of columns 4 to 11.
QString districtsSql(int16_t kind)
{
    return QStringLiteral("select s.cod_raion, s.name, count(*) as Vsego,\n") +
           subCounts(kind, kOfDistrict, kOfHomeTerritory) +
           QStringLiteral("\nfrom sp_raion s join karta k on k.cod_raion=s.cod_raion where ") + hasDiagnosis(kind) +
           QStringLiteral(" group by s.cod_raion, s.name order by s.name, s.cod_raion");
}

QString noDistrictSql(int16_t kind)
{
    return QStringLiteral("select ") + subCount(kind, kOfNoDistrict, QString(), "Vsego") + QStringLiteral(",\n") +
           subCounts(kind, kOfNoDistrict, QString()) + QStringLiteral(" from rdb$database");
}

// The patients of the row alive at the start with a dispensary examination
// in the period.
QString examinedSql(int16_t kind, const QString& patients)
{
    return QStringLiteral("select count(*) as Obsl from karta k where ") + patients + QStringLiteral(" and ") +
           hasDiagnosis(kind) + QStringLiteral(" and ") + kAliveAtStart +
           QStringLiteral(" and exists (select l.n_isbol from lab_issl_bol l where l.nom=k.nom and l.n_lissl=%1 "
                          "and l.date_issled between :begin and :end)")
               .arg(kExaminationMethod);
}

// The territory marked as the default one in the book (NOM 1); 0 when
// none is.
qint64 homeTerritory()
{
    db::Query& book = dmV->IBQuery17;
    book.reopen();
    if (!book.locate(QStringLiteral("NOM"), {1}))
        return 0;
    return book.fieldByName(QStringLiteral("COD_TER")).asInteger();
}

QString percentText(qint64 part, qint64 whole)
{
    return QString::number(double(part) / double(whole) * 100, 'f', 2).replace(u'.', u',');
}

// Columns 12 to 14: the examined and their share of those alive and of
// those on the register at the end, when any was examined.
void writeExamined(const QString& sql, const reports::Binds& binds, qint64 aliveAtEnd, qint64 onRegisterAtEnd)
{
    qint64 examined = 0;
    reports::readFirstRow(dmV->IBSQL3, sql, binds, [&examined](db::Statement& s) {
        examined = s.fieldByName(QStringLiteral("Obsl")).asInteger();
    });
    if (examined <= 0)
        return;
    ExcelApp.Cells(CurRow, kExaminedColumn) = examined;
    if (aliveAtEnd > 0)
        ExcelApp.Cells(CurRow, kExaminedColumn + 1) = percentText(examined, aliveAtEnd);
    if (onRegisterAtEnd > 0)
        ExcelApp.Cells(CurRow, kExaminedColumn + 2) = percentText(examined, onRegisterAtEnd);
}

// Columns 1 to 11 of the current row from the row of counts; the counts
// of columns 8 and 11 come back for the shares.
std::pair<qint64, qint64> writeCounts(const QString& name, db::Statement& counts)
{
    ++RowNo;
    ExcelApp.Cells(CurRow, 1) = RowNo;
    ExcelApp.Cells(CurRow, 2) = name;
    CurCol = 3;
    writeCount(counts.fieldByName(QStringLiteral("Vsego")).asInteger());
    for (const auto& [alias, condition] : columnConditions(QString()))
        writeCount(counts.fieldByName(QLatin1String(alias)).asInteger());
    return {counts.fieldByName(QStringLiteral("Vsego_D_End")).asInteger(),
            counts.fieldByName(QStringLiteral("Vsego_Sost_End")).asInteger()};
}

void writeDistricts(int16_t kind, const reports::Binds& binds)
{
    db::Statement& districts = dmV->IBSQL2;
    reports::Binds withTerritory = binds;
    withTerritory.emplace_back(QStringLiteral("ter"), homeTerritory());
    reports::execStatement(districts, districtsSql(kind), withTerritory);
    const QString examined = examinedSql(kind, QStringLiteral("k.cod_raion=:raion"));
    for (; !districts.eof(); districts.next(), ++CurRow) {
        const auto [aliveAtEnd, onRegisterAtEnd] =
            writeCounts(districts.fieldByName(QStringLiteral("name")).asString(), districts);
        reports::Binds ofDistrict = binds;
        ofDistrict.emplace_back(QStringLiteral("raion"), districts.fieldByName(QStringLiteral("cod_raion")).value());
        writeExamined(examined, ofDistrict, aliveAtEnd, onRegisterAtEnd);
    }
    districts.close();
}

void writeNoDistrict(int16_t kind, const reports::Binds& binds)
{
    db::Statement& counts = dmV->IBSQL2;
    reports::execStatement(counts, noDistrictSql(kind), binds);
    const auto [aliveAtEnd, onRegisterAtEnd] = writeCounts(QStringLiteral("Нет района"), counts);
    counts.close();
    writeExamined(examinedSql(kind, kOfNoDistrict), binds, aliveAtEnd, onRegisterAtEnd);
    ++CurRow;
}

// The sums of columns 3 to 12 over the rows above; the shares of the
// totals are computed from the summed counts, as in the rows.
void writeTotals()
{
    ExcelApp.Cells(CurRow, 2) = QStringLiteral("ВСЕГО");
    ExcelApp.Cells(CurRow, 3).Select();
    ExcelApp.ActiveCell().FormulaR1C1 = "=SUM(R5C:R[-1]C)";
    ExcelApp.ActiveCell().Copy();
    ExcelApp.Range(ExcelApp.Cells(CurRow, 4), ExcelApp.Cells(CurRow, kExaminedColumn)).Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.CutCopyMode = false;
    ExcelApp.Cells(CurRow, kExaminedColumn + 1).FormulaR1C1 = "=IF(RC8>0,ROUND(RC12/RC8*100,2),\"\")";
    ExcelApp.Cells(CurRow, kExaminedColumn + 2).FormulaR1C1 = "=IF(RC11>0,ROUND(RC12/RC11*100,2),\"\")";
}

}  // namespace

void Otchet_Dispans(int16_t kind)
{
    reports::runReport(reports::TransactionMode::Own, [kind](reports::ReportRun& run) {
        if (!reports::askPeriod())
            return;
        reports::openReportTemplate(QStringLiteral("Диспансеризация"));
        ExcelApp.Cells(2, 1) = reports::periodText(PeriodBegin, PeriodEnd);
        reports::showProgress(kProgressMaximum);
        StartRow = kFirstRow;
        CurRow = kFirstRow;
        LastCol = kLastColumn;
        RowNo = 0;
        run.closeAtEnd(dmV->IBQuery17);
        const reports::Binds period{{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
        writeDistricts(kind, period);
        writeNoDistrict(kind, period);
        writeTotals();
        reports::frameBlock(StartRow, 1, CurRow, LastCol);
        ExcelApp.Range("A3").Select();
        ExcelApp.Application().Visible = true;
        askCloseExcel(ExcelApp, ExcelBook);
    });
}

}  // namespace statforms
