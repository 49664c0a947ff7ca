/*
 * Writes a journal of the visits in a period on two sheets of one workbook: one row per visit on
 * "Принятые", and one row per patient on "Пациенты". visitJournal runs the two lists one after the
 * other on the same driving statement, so the first has to be written out before the second is
 * executed. writePatient and writeDiagnoses serve both sheets and take the starting column from
 * the caller. Look-ups for a single patient go through eachRow on IBSQL2, which leaves the driving
 * statement's position alone.
 */
#include "reports/clinic_work.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

#include <QStringList>
#include <functional>

namespace reports {

namespace {

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;

// A patient appears here once per visit. Both ends of the period are included, and the left joins
// keep visits whose doctor, institution or district is not filled in.
const QString kVisitsSql = QStringLiteral(
    "Select h.date_pos,k.nom,k.Fam,k.Imja,k.otch,k.vozr, lpu.Name as LPU,rai.Name as Raion,k.nas_punkt,k.adres, "
    "doc.fam as Fam_vr,doc.Nam as Nam_vr,doc.Otch as Otch_vr, h.vpervye "
    "from hist_bol h join karta k on h.nom=k.nom left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_vr doc on h.cod_vr=doc.cod_vr "
    "Where h.date_pos between :begin and :end Order By h.date_pos,k.Fam,k.Imja,k.otch");

// The exists test lists a patient once however many visits fall in the period, where a join to
// hist_bol would repeat the row.
const QString kPatientsSql = QStringLiteral(
    "Select k.nom,k.Fam,k.Imja,k.otch,k.vozr, lpu.Name as LPU,rai.Name as Raion,k.nas_punkt,k.adres "
    "from karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join sp_raion rai on k.cod_raion=rai.cod_raion "
    "Where exists (select * from hist_bol h where h.nom=k.nom and h.date_pos between :begin and :end) "
    "Order By k.Fam,k.Imja,k.otch");

// In the order they were entered.
const QString kDiagnosesSql = QStringLiteral(
    "Select d7.kod,d7.Name from diag_pacien dp join diag7 d7 on dp.nom7=d7.nom7 Where dp.nom=:nom Order by dp.nom_dp");

const QString kVisitDatesSql = QStringLiteral(
    "select h.date_pos from hist_bol h Where h.date_pos between :begin and :end and h.nom=:nom Order by h.date_pos");

Binds periodBinds()
{
    return {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

Binds patientBinds(db::Statement& row)
{
    return {{QStringLiteral("nom"), row.fieldByName(QStringLiteral("nom")).value()}};
}

// Hands every row of a look-up of the patient on IBSQL2 to `read`.
void eachRow(const QString& sql, const Binds& values, const std::function<void(db::Statement&)>& read)
{
    // IBSQL2 is shared, so `read` must not start another look-up on it; that would replace the
    // rows being walked.
    db::Statement& s = dmV->IBSQL2;
    execStatement(s, sql, values);
    for (; !s.eof(); s.next())
        read(s);
    s.close();
}

// The codes and the names of the patient's diagnoses, each joined by ", ",
// at `column` and the next one.
void writeDiagnoses(int row, int column, db::Statement& patient)
{
    // Both lists grow together, so the nth code belongs to the nth name. A patient without
    // diagnoses gets two empty cells.
    QStringList codes;
    QStringList names;
    eachRow(kDiagnosesSql, patientBinds(patient), [&](db::Statement& d) {
        codes << fieldText(d, "kod");
        names << fieldText(d, "Name");
    });
    ExcelApp.Cells(row, column) = codes.join(QStringLiteral(", "));
    ExcelApp.Cells(row, column + 1) = names.join(QStringLiteral(", "));
}

// A visit without a doctor has none to name.
QString visitDoctor(db::Statement& visit)
{
    if (visit.fieldByName(QStringLiteral("Fam_vr")).isNull())
        return QString();
    return doctorShortName(fieldText(visit, "Fam_vr"), fieldText(visit, "Nam_vr"), fieldText(visit, "Otch_vr"));
}

// Columns `first` to `first` + 6: the patient's name, birth date, institution,
// district, and settlement with the address.
void writePatient(int row, int first, db::Statement& p)
{
    const char* const columns[] = {"Fam", "Imja", "Otch", "Vozr", "LPU", "Raion"};
    // With `first` 4 the six fields take columns 4 to 9 and the address takes 10, so the visits
    // sheet continues at 11. The patients sheet starts at 3 and continues at 10.
    int column = first;
    for (const char* name : columns)
        ExcelApp.Cells(row, column++) = fieldText(p, name);
    ExcelApp.Cells(row, column) = fieldText(p, "nas_punkt") + QLatin1Char(' ') + fieldText(p, "adres");
}

// ExcelApp.Cells addresses the active sheet, so the sheet has to be activated before the heading
// or any row is written. The progress display is also started anew for each sheet.
void startSheet(const char* name)
{
    ExcelBook.Sheets(QString::fromUtf8(name)).Activate();
    ExcelApp.Cells(3, 2) = periodText(PeriodBegin, PeriodEnd);
    showProgress(kProgressMaximum);
}

void writeVisits(db::Statement& visits)
{
    startSheet("Принятые");
    int row = kFirstRow;
    // The row and the number move together but start apart: number 1 is on row 6, number 2 on row
    // 7.
    for (int number = 1; !visits.eof(); visits.next(), ++row, ++number) {
        ExcelApp.Cells(row, 2) = fieldText(visits, "date_pos");
        ExcelApp.Cells(row, 3) = number;
        writePatient(row, 4, visits);
        // Fills columns 11 and 12, which is why the doctor goes to 13.
        writeDiagnoses(row, 11, visits);
        ExcelApp.Cells(row, 13) = visitDoctor(visits);
        if (fieldText(visits, "vpervye") == QLatin1String("0"))
            ExcelApp.Cells(row, 14) = "первичный";
        stepProgress();
    }
}

void writePatients(db::Statement& patients)
{
    startSheet("Пациенты");
    int row = kFirstRow;
    for (int number = 1; !patients.eof(); patients.next(), ++row, ++number) {
        ExcelApp.Cells(row, 2) = number;
        writePatient(row, 3, patients);
        writeDiagnoses(row, 10, patients);
        Binds values = periodBinds();
        // The dates query needs the period and the patient together, so the single patient bind is
        // added to the period's two.
        values.push_back(patientBinds(patients).front());
        QStringList dates;
        // Two visits on the same date give that date twice, as the query does not remove
        // duplicates.
        eachRow(kVisitDatesSql, values, [&](db::Statement& v) { dates << fieldText(v, "date_pos"); });
        ExcelApp.Cells(row, 12) = dates.join(QStringLiteral(", "));
        stepProgress();
    }
    // Selects on the active sheet, which is still "Пациенты" here.
    ExcelApp.Range("A1").Select();
}

}  // namespace

// Cancelling the period calls keepTransaction before leaving; the return after openDriving does
// not. Either way the template has not been opened yet.
void visitJournal()
{
    runReport(TransactionMode::Own, [](ReportRun& run) {
        if (!askPeriod()) {
            run.keepTransaction();
            return;
        }
        if (!run.openDriving(kVisitsSql, periodBinds()))
            return;
        openReportTemplate(QStringLiteral("Отчёт гепатоцентр_3"));
        // Reads the driving statement to its end, which leaves it free to be executed again for
        // the patients.
        writeVisits(run.driving());
        // Every patient of a visit of the period: the list is never empty here.
        execStatement(run.driving(), kPatientsSql, periodBinds());
        writePatients(run.driving());
        // Writing the patients left their sheet active; this makes the workbook open on the
        // visits.
        ExcelBook.Sheets(QStringLiteral("Принятые")).Activate();
        showWorkbook();
    });
}

}  // namespace reports
