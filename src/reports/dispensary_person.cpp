/*
 * Fills the person rows shared by several lists from a statement the caller has already opened.
 * writePersonRows walks it and, for each row, writes the person columns before handing the row to
 * the list's own tail. RowNo is shared state that carries the running number from row to row. The
 * lookups per patient run on dmV->IBSQL2, so the driving rows must come from another statement.
 */
#include "reports/dispensary_person.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/centre_person.h"
#include "reports/drug_list.h"
#include "reports/person_block.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"

namespace reports {

namespace {

// The diagnoses of a patient in the order they were entered: the first of
// the disease is the one the list shows.
constexpr int kProgressMaximum = 1000;

// %1 takes a condition as SQL text, not a bound value, and the condition names d7.kod, so the
// alias d7 has to stay.
const QString kTargetDiagnosisSql =
    QStringLiteral("Select d7.Kod,d7.name,d.data_diag,d.oslog from diag7 d7,diag_pacien d "
                   "Where d.nom7=d7.nom7 and d.nom=:nom and %1 Order By d.nom_dp");
const QString kOtherDiagnosesSql = QStringLiteral(
    "Select d7.Kod,d7.name from diag7 d7,diag_pacien d Where d.nom7=d7.nom7 and d.nom=:nom and %1 Order By d.nom_dp");
// Min and max skip NULL, so a visit without an end date is not picked while another has one.
const QString kVisitSql = QStringLiteral("Select h.date_pos from hist_bol h Where h.nom=:nom and "
                                         "h.date_vip=(Select %1(h1.date_vip) from hist_bol h1 Where h1.nom=h.nom)");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

Binds ofPatient(const QVariant& nom)
{
    return {{QStringLiteral("nom"), nom}};
}

// Without a diagnosis of the disease columns 10 to 13 are left as they are, while column 14 is
// written in either case.
void writeDiagnoses(int row, const QVariant& nom, const DiseaseTest& disease)
{
    readFirstRow(dmV->IBSQL2, kTargetDiagnosisSql.arg(disease.test), ofPatient(nom), [row](db::Statement& d) {
        put(row, 10, fieldText(d, "Kod"));
        put(row, 11, fieldText(d, "name"));
        put(row, 12, fieldText(d, "data_diag"));
        put(row, 13, fieldText(d, "oslog"));
    });
    // The separator follows every entry, the last included: two diagnoses give "B18.2 name; A15.0
    // name; ".
    QString others;
    db::Statement& d = dmV->IBSQL2;
    execStatement(d, kOtherDiagnosesSql.arg(disease.complement), ofPatient(nom));
    for (; !d.eof(); d.next())
        others += fieldText(d, "Kod") + QLatin1Char(' ') + fieldText(d, "name") + QStringLiteral("; ");
    d.close();
    put(row, 14, others);
}

}  // namespace

// The complement is the same text behind "not ", so hivIcdCode must give one term that a leading
// not negates as a whole; in a bare "a or b" it would reach only a.
DiseaseTest hivTest()
{
    const QString hiv = data::hivIcdCode(QStringLiteral("d7.kod"));
    return {hiv, QStringLiteral("not ") + hiv};
}

DiseaseTest dispensaryTest(const QString& disease)
{
    if (disease == QLatin1String("1"))
        return hivTest();
    if (disease == QLatin1String("2"))
        return {QStringLiteral("d7.kod in ('B18.0','B18.1','B18.2','B18.8','Z22.5')"),
                QStringLiteral("d7.kod not in ('B18.0','B18.1','B18.2','B18.8','Z22.5')")};
    // 1=0 matches no diagnosis and 1=1 matches all, so the queries stay valid SQL.
    return {QStringLiteral("1=0"), QStringLiteral("1=1")};
}

DiseaseTest contingentTest(const QString& contingent)
{
    if (contingent == QLatin1String("1"))
        return hivTest();
    if (contingent == QLatin1String("2"))
        return {hepatitisCode(), QStringLiteral("not ") + hepatitisCode()};
    return {QStringLiteral("1=0"), QStringLiteral("1=1")};
}

void writePersonColumns(int row, db::Statement& p, const DiseaseTest& disease)
{
    writePersonBlock(row, ++RowNo, p);
    writeDiagnoses(row, p.fieldByName(QStringLiteral("nom")).value(), disease);
    put(row, 15, fieldText(p, "diag_soput"));
}

void writePersonRows(db::Statement& rows, const DiseaseTest& disease, int lastColumn, const PersonTail& tail)
{
    showProgress(kProgressMaximum);
    RowNo = 0;
    int row = kPersonFirstRow;
    for (; !rows.eof(); rows.next(), ++row) {
        stepProgress();
        writePersonColumns(row, rows, disease);
        tail(row, rows, rows.fieldByName(QStringLiteral("nom")).value());
    }
    // The loop leaves row one past the last: three patients fill rows 5 to 7 and end with row 8.
    frameBlock(kPersonFirstRow, 1, row - 1, lastColumn);
}

QString placeOfDeathText(const QString& code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("УИН");
    if (code == QLatin1String("2"))
        return QStringLiteral("другое");
    return QString();
}

void writeVisit(int row, int column, Visit visit, const QVariant& nom)
{
    const QString sql = kVisitSql.arg(visit == Visit::First ? QStringLiteral("min") : QStringLiteral("max"));
    readFirstRow(dmV->IBSQL2, sql, ofPatient(nom),
                 [row, column](db::Statement& v) { put(row, column, fieldText(v, "date_pos")); });
}

}  // namespace reports
