#include "statforms/epid_detection.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "platform/text/formats.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"
#include "statforms/epid_registered_persons.h"
#include "statforms/statistical_module.h"

#include <QStringList>

namespace statforms {

namespace {

// What tells the two books apart: the code book and the column of
// EPID_UCHET that refers to it (both named by the book's key), the
// template and the names of the two count sheets.
struct CodeBook {
    const char* table;
    const char* key;
    const char* templateName;
    const char* atRegistrationSheet;  // ages at the registration date
    const char* atPeriodEndSheet;     // ages at the period's end
};

const CodeBook kDetection{"sp_cod_vyv", "n_cvyv", "Отчет_ЭПИД_Выявление", "Выявление1", "Выявление2"};
const CodeBook kInfection{"sp_zarag", "n_zar", "Отчет_ЭПИД_Заражение", "Заражение1", "Заражение2"};

const QString kPersonSheet = QStringLiteral("Полицевой");

constexpr int kTotalRow = 8;
constexpr int kFirstRow = 9;
constexpr int kMenFirstColumn = 3;
constexpr int kWomenFirstColumn = 16;
constexpr int kCountsPerSex = 12;
constexpr int kProgressMaximum = 100;
constexpr int kNoBound = -1;

// An age band: from `from` whole years up to, not including, `below`
// whole years at the reference date. Each band starts where the one before
// it ends, so a person with a birth date is in exactly one of them.
struct Band {
    const char* alias;
    int from;
    int below;
};

const Band kBands[] = {
    {"M_7", 0, 8},    {"M_14", 8, 15},  {"M_17", 15, 18}, {"M_29", 18, 30}, {"M_39", 30, 40},
    {"M_49", 40, 50}, {"M_59", 50, 60}, {"M_69", 60, 70}, {"M_79", 70, 80}, {"M_80", 80, kNoBound},
};

const char* const kMen = "'М','м'";
const char* const kWomen = "'Ж','ж'";

// The registrations of a code, the period and the contingent, of persons of
// one sex; `e` and `k` are the aliases of EPID_UCHET and KARTA.
QString registrationsOf(const CodeBook& book, const char* sex, const char* e, const char* k)
{
    return QStringLiteral("%1.%2=:code and %1.dat_reg_epid between :begin and :end and %1.n_ku=:ku and %3.pol in (%4)")
        .arg(QLatin1String(e), QLatin1String(book.key), QLatin1String(k), QString::fromUtf8(sex));
}

// At least `from` years old and not yet `below` at the reference date, in
// whole years.
QString bandCondition(const Band& band, const QString& referenceDate)
{
    const QString age = text::sqlWholeYears(QStringLiteral("k1.vozr"), referenceDate);
    QStringList bounds;
    if (band.from > 0)
        bounds << age + QStringLiteral(">=") + QString::number(band.from);
    if (band.below != kNoBound)
        bounds << age + QStringLiteral("<") + QString::number(band.below);
    return bounds.join(QStringLiteral(" and "));
}

// One row: the eleven band counts as scalar subqueries, then the total.
// `referenceDate` is the date the ages are taken at, as SQL.
QString countsSql(const CodeBook& book, const char* sex, const QString& referenceDate)
{
    const QString band =
        QStringLiteral("(select count(*) from epid_uchet e1 join karta k1 on e1.nom=k1.nom where %1 and %2) as %3");
    const QString registrations = registrationsOf(book, sex, "e1", "k1");
    QStringList columns;
    for (const Band& b : kBands)
        columns << band.arg(registrations, bandCondition(b, referenceDate), QLatin1String(b.alias));
    columns << band.arg(registrations, QStringLiteral("k1.vozr is null"), QStringLiteral("M_N"));
    columns << QStringLiteral("count(*) as vsego");
    return QStringLiteral("select ") + columns.join(QStringLiteral(",\n")) +
           QStringLiteral("\nfrom epid_uchet e join karta k on e.nom=k.nom where ") +
           registrationsOf(book, sex, "e", "k");
}

QString codesSql(const CodeBook& book)
{
    return QStringLiteral("select distinct s.%2, s.cod, s.name from %1 s, epid_uchet e where s.%2=e.%2 "
                          "and e.dat_reg_epid between :begin and :end and e.n_ku=:ku")
        .arg(QLatin1String(book.table), QLatin1String(book.key));
}

reports::Binds periodAndContingent(const QString& contingent)
{
    return {{QStringLiteral("begin"), PeriodBegin},
            {QStringLiteral("end"), PeriodEnd},
            {QStringLiteral("ku"), contingent.toInt()}};
}

// The twelve counts of one sex into the row from `firstColumn`, zeros too.
void writeCounts(int row, int firstColumn, const QString& sql, const reports::Binds& binds)
{
    reports::readFirstRow(dmV->IBSQL2, sql, binds, [row, firstColumn](db::Statement& counts) {
        for (int i = 0; i < kCountsPerSex; ++i)
            ExcelApp.Cells(row, firstColumn + i) = counts.field(i).asInteger();
    });
}

// Row 8 sums every column of both sexes over the code rows down to `lastRow`.
void writeTotals(int lastRow)
{
    ExcelApp.Cells(kTotalRow, kMenFirstColumn).Select();
    ExcelApp.ActiveCell().FormulaR1C1 = QStringLiteral("=SUM(R[1]C:R[%1]C)").arg(lastRow - kTotalRow);
    ExcelApp.ActiveCell().Copy();
    ExcelApp.Range(ExcelApp.Cells(kTotalRow, kMenFirstColumn + 1), ExcelApp.Cells(kTotalRow, kMenFirstColumn + 11))
        .Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.Range(ExcelApp.Cells(kTotalRow, kWomenFirstColumn), ExcelApp.Cells(kTotalRow, kWomenFirstColumn + 11))
        .Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.Application().CutCopyMode = false;
}

// A count sheet, the active one: a row per code of the period's
// registrations with the counts of men and women by age band at the
// reference date.
void countSheet(reports::ReportRun& run, const CodeBook& book, const QString& contingent, const QString& referenceDate)
{
    ExcelApp.Cells(2, 2) = ChooserText;
    ExcelApp.Cells(4, 3) = text::formatDate(PeriodBegin);
    ExcelApp.Cells(4, 8) = text::formatDate(PeriodEnd);
    if (!run.openDriving(codesSql(book), periodAndContingent(contingent)))
        return;
    reports::showProgress(kProgressMaximum);
    const QString menSql = countsSql(book, kMen, referenceDate);
    const QString womenSql = countsSql(book, kWomen, referenceDate);
    db::Statement& codes = run.driving();
    int row = kFirstRow;
    for (; !codes.eof(); codes.next(), ++row) {
        reports::stepProgress();
        ExcelApp.Cells(row, 2) = codes.fieldByName(QStringLiteral("cod")).asString() + QStringLiteral(" - ") +
                                 codes.fieldByName(QStringLiteral("name")).asString();
        reports::Binds binds = periodAndContingent(contingent);
        binds.emplace_back(QStringLiteral("code"), codes.field(0).value());
        writeCounts(row, kMenFirstColumn, menSql, binds);
        writeCounts(row, kWomenFirstColumn, womenSql, binds);
        writeTotals(row);
    }
    // The code rows framed as the heading and the total row above them: the
    // label with the men's counts, and the women's, column 15 parting them.
    reports::frameBlock(kFirstRow, 2, row - 1, kMenFirstColumn + kCountsPerSex - 1);
    reports::frameBlock(kFirstRow, kWomenFirstColumn, row - 1, kWomenFirstColumn + kCountsPerSex - 1);
}

void epidBook(const CodeBook& book, const QString& contingent)
{
    if (!reports::askPeriod())
        return;
    reports::runReport(reports::TransactionMode::Own, [&](reports::ReportRun& run) {
        reports::openReportTemplate(QString::fromUtf8(book.templateName));
        chooseSheet(QString::fromUtf8(book.atRegistrationSheet));
        countSheet(run, book, contingent, QStringLiteral("e1.dat_reg_epid"));
        chooseSheet(QString::fromUtf8(book.atPeriodEndSheet));
        countSheet(run, book, contingent, QStringLiteral(":end"));
        chooseSheet(kPersonSheet);
        registeredPersonsSheet(run, contingent);
        chooseSheet(QString::fromUtf8(book.atRegistrationSheet));
        leaveSheet();
        reports::showWorkbook();
    });
}

}  // namespace

void Epid_Vyyavlenie(const QString& contingent)
{
    epidBook(kDetection, contingent);
}

void Epid_Zarazhenie(const QString& contingent)
{
    epidBook(kInfection, contingent);
}

}  // namespace statforms
