/*
 * Fills an open "LGOTA" sheet from a statement that is already executed. writeDrugList passes the
 * run's driving statement to writePatientRows, which walks it once, writes the patient block where
 * the layout asks for it and hands the row to a callback for the drug columns. The look-ups made
 * along the way use statements of their own (IBSQL2 for the diagnosis, IBQuery30 for its signs,
 * IBSQL3 for the doctor), because the driving row must stay current until its last column is
 * written. Text goes to Excel through put, and NULL columns become empty cells.
 */
#include "reports/drug_list.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"

namespace reports {

namespace {

constexpr int kFirstRow = 5;
// The loop reads the rows once without counting them first, so the bar gets a fixed maximum.
constexpr int kProgressMaximum = 1000;

const QString kDiagnosisSql = QStringLiteral(
    "select d7.Kod, d7.name, d.data_diag from diag7 d7, diag_pacien d where d.nom7=d7.nom7 and d.nom=:nom");
const QString kDiagnosisWithSignsSql =
    QStringLiteral("select d7.Kod, d7.name, d.data_diag, d.nom_dp, d.dopoln from diag7 d7, diag_pacien d "
                   "where d.nom7=d7.nom7 and d.nom=:nom");
// The inner join on sp_protiv_pokaz drops diagnoses whose entry has another name, so a patient
// without a waiting-list diagnosis gets nothing in columns 8 and 9. The name has to match the
// book's text exactly.
const QString kWaitingListDiagnosisSql =
    QStringLiteral("select d7.Kod, d7.name, d.data_diag, d.dat_post_uch, d.dat_ut_diag, d.nom_dp, d.dopoln "
                   "from diag7 d7, diag_pacien d, sp_protiv_pokaz spp "
                   "where d.nom7=d7.nom7 and d.n_ppok=spp.n_ppok and spp.name='Лист ожидания' and d.nom=:nom");
const QString kDoctorSql = QStringLiteral("select fam, nam, otch from sp_vr where cod_vr=:cod_vr");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// Tests for NULL and not for empty text: an empty string stored in the column counts as set.
bool isSet(db::Statement& row, const char* name)
{
    return !row.fieldByName(QString::fromLatin1(name)).isNull();
}

// " Name: value;" for every sign of the diagnosis that has a value, the
// last ";" taken off, then "; " and the addition when there is one.
QString signsText(const QVariant& diagnosisKey, const QString& addition)
{
    // Called while the diagnosis row on IBSQL2 is still being read, hence the separate query.
    // Signs NAME "A" with RESULT "2" and "B" without one, with the addition "x", give " A: 2; x".
    db::Query& signs = dmV->IBQuery30;
    signs.reopen(QStringLiteral("nom_dp"), diagnosisKey);
    QString text;
    for (signs.first(); !signs.eof(); signs.next()) {
        const QString result = signs.fieldByName(QStringLiteral("RESULT")).asString();
        if (!result.isEmpty())
            text += QLatin1Char(' ') + signs.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(": ") +
                    result + QLatin1Char(';');
    }
    // Takes off the last ";". On an empty text chop does nothing, so an addition without signs
    // comes out as "; x".
    text.chop(1);
    if (!addition.isEmpty())
        text += QStringLiteral("; ") + addition;
    return text;
}

// The name of the diagnosis with " (date)" when its date is set.
QString datedName(db::Statement& d)
{
    QString name = fieldText(d, "name");
    if (isSet(d, "data_diag"))
        name += QStringLiteral(" (") + fieldText(d, "data_diag") + QLatin1Char(')');
    return name;
}

// The name with "(established/registered)", either date left out when it
// is not set; the signs end with "(date removed)" when it is set.
QString waitingListText(db::Statement& d)
{
    QString name = fieldText(d, "name");
    if (isSet(d, "data_diag") || isSet(d, "dat_post_uch")) {
        // Unlike datedName there is no blank before the bracket. With both dates the result is
        // "name(D1/D2)", with the first alone "name(D1)", with the second alone "name(/D2)".
        name += QLatin1Char('(');
        if (isSet(d, "data_diag"))
            name += fieldText(d, "data_diag");
        if (isSet(d, "dat_post_uch"))
            name += QLatin1Char('/') + fieldText(d, "dat_post_uch");
        name += QLatin1Char(')');
    }
    QString signs = signsText(d.fieldByName(QStringLiteral("nom_dp")).value(), fieldText(d, "dopoln"));
    if (isSet(d, "dat_ut_diag"))
        signs += QLatin1Char('(') + fieldText(d, "dat_ut_diag") + QLatin1Char(')');
    return name + QLatin1Char(' ') + signs;
}

// The same kind later decides in writeDiagnosis which columns are read, so a query must select
// what its branch there uses: nom_dp and dopoln for the signs, the two further dates for the
// waiting list.
const QString& diagnosisSql(DiagnosisText kind)
{
    switch (kind) {
    case DiagnosisText::Plain: return kDiagnosisSql;
    case DiagnosisText::WithSigns: return kDiagnosisWithSignsSql;
    case DiagnosisText::WaitingList: return kWaitingListDiagnosisSql;
    }
    return kDiagnosisSql;
}

// Columns 8 and 9 from the patient's first diagnosis row; empty without one.
void writeDiagnosis(int row, const QVariant& nom, DiagnosisText kind)
{
    readFirstRow(dmV->IBSQL2, diagnosisSql(kind), {{QStringLiteral("nom"), nom}}, [&](db::Statement& d) {
        put(row, 8, fieldText(d, "Kod"));
        switch (kind) {
        case DiagnosisText::Plain: put(row, 9, datedName(d)); break;
        case DiagnosisText::WithSigns:
            put(row, 9,
                datedName(d) + QLatin1Char(' ') +
                    signsText(d.fieldByName(QStringLiteral("nom_dp")).value(), fieldText(d, "dopoln")));
            break;
        case DiagnosisText::WaitingList: put(row, 9, waitingListText(d)); break;
        }
    });
}

// Disability group, the card's benefit and the disability date.
QString disabilityText(db::Statement& r)
{
    // No separator is added after the group's text; only the benefit brings its own blank, which
    // stays at the end when the date is NULL.
    QString text = codeText(CodedColumn::Disability, fieldText(r, "invalid"));
    if (const QString benefit = fieldText(r, "lgota"); !benefit.isEmpty())
        text += benefit + QLatin1Char(' ');
    if (isSet(r, "inv_data"))
        text += fieldText(r, "inv_data");
    return text;
}

void writePatientBlock(int row, int number, db::Statement& r, DiagnosisText diagnosis)
{
    ExcelApp.Cells(row, 1) = number;
    put(row, 2, fieldText(r, "lpu"));
    put(row, 3, fullName(fieldText(r, "fam"), fieldText(r, "Imja"), fieldText(r, "otch")));
    put(row, 4, fieldText(r, "vozr"));
    put(row, 5, fieldText(r, "raion") + QStringLiteral(" р-он"));
    put(row, 6, fieldText(r, "nas_punkt"));
    put(row, 7, fieldText(r, "adres"));
    writeDiagnosis(row, r.fieldByName(QStringLiteral("nom")).value(), diagnosis);
    put(row, 10, fieldText(r, "KOD_SNILS"));
    put(row, 11, disabilityText(r));
}

// The doctor as typed on the sheet, else the short name of the card's
// doctor; empty when neither is known. The look-up has IBSQL3 to itself, so
// that it and the diagnosis on IBSQL2 each stay prepared from row to row.
void writeDoctor(int row, db::Statement& r)
{
    if (const QString typed = fieldText(r, "vrach"); !typed.isEmpty()) {
        put(row, 24, typed);
        return;
    }
    const QVariant doctor = r.fieldByName(QStringLiteral("cod_vr")).value();
    // A code of zero or less means no doctor is assigned, which saves the look-up and leaves
    // column 24 untouched.
    if (r.fieldByName(QStringLiteral("cod_vr")).asInteger() <= 0)
        return;
    readFirstRow(dmV->IBSQL3, kDoctorSql, {{QStringLiteral("cod_vr"), doctor}}, [row](db::Statement& v) {
        put(row, 24, doctorShortName(fieldText(v, "fam"), fieldText(v, "nam"), fieldText(v, "otch")));
    });
}

// Summed lines skip columns 12, 23 and 24, so their statement needs none of lr, kol_vid_up,
// dat_nakl, vrach and cod_vr, but must offer the quantity as "summa".
void writeDrugLine(int row, db::Statement& r, DrugLine line)
{
    if (line == DrugLine::Issued)
        put(row, 12, fieldText(r, "lr"));
    put(row, 13, fieldText(r, "Mnn"));
    put(row, 14, fieldText(r, "Tnn"));
    put(row, 15, fieldText(r, "ser_pol"));
    put(row, 16,
        fieldText(r, "kol_1_up") + QLatin1Char(' ') + fieldText(r, "sod_text") + QLatin1Char(' ') + fieldText(r, "ed"));
    put(row, 17, fieldText(r, line == DrugLine::Issued ? "kol_vid_up" : "summa"));
    put(row, 18, fieldText(r, "sut"));
    put(row, 19, fieldText(r, "mes"));
    put(row, 20, fieldText(r, "kvart"));
    put(row, 21, fieldText(r, "dlit"));
    put(row, 22, fieldText(r, "cena"));
    if (line == DrugLine::Issued) {
        put(row, 23, fieldText(r, "dat_nakl"));
        writeDoctor(row, r);
    }
}

}  // namespace

void writeKindTitle(const QString& what, const QString& kind)
{
    if (kind == QLatin1String("1"))
        put(1, 1, what + QStringLiteral(" по Федеральной льготе"));
    else if (kind == QLatin1String("2"))
        put(1, 1, what + QStringLiteral(" по Региональной льготе"));
    // Cleared for every kind, while cell (1,1) keeps its former text when the kind is neither "1"
    // nor "2".
    put(2, 1, QString());
}

QString fieldText(db::Statement& row, const char* name)
{
    return cellText(row.fieldByName(QString::fromLatin1(name)));
}

// Starts at the statement's current row and does not rewind, so the caller hands it over freshly
// executed. Three rows fill sheet rows 5 to 7 and the result is 8.
int writePatientRows(db::Statement& rows, PatientBlock block, DiagnosisText diagnosis,
                     const std::function<void(int row, db::Statement& r)>& line)
{
    showProgress(kProgressMaximum);
    int row = kFirstRow;
    int number = 0;
    qint64 previousPatient = 0;
    for (; !rows.eof(); rows.next(), ++row) {
        stepProgress();
        const qint64 patient = rows.fieldByName(QStringLiteral("nom")).asInteger();
        // Compares with the row before only, so a patient's rows must be adjacent. With Once, the
        // keys 7, 7, 9 get blocks on rows 5 and 7, numbered 1 and 2; with EveryRow there are three
        // blocks, numbered 1 to 3.
        if (block == PatientBlock::EveryRow || patient != previousPatient) {
            previousPatient = patient;
            writePatientBlock(row, ++number, rows, diagnosis);
        }
        line(row, rows);
    }
    return row;
}

void writeDrugList(ReportRun& run, const DrugListLayout& layout)
{
    const int end = writePatientRows(run.driving(), layout.block, layout.diagnosis, [&](int row, db::Statement& r) {
        writeDrugLine(row, r, layout.line);
        // An unset column25 is an empty function and must not be called. A list that sets it has
        // to raise lastColumn to 25 as well, since the frame is not derived from it.
        if (layout.column25)
            put(row, 25, layout.column25(r));
    });
    frameBlock(kFirstRow, 1, end - 1, layout.lastColumn);
    fitCells(Fit::Rows);
    showWorkbook();
}

}  // namespace reports
