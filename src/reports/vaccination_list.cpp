/*
 * Builds a vaccination workbook from one joined query, either for a period the user enters or for
 * a single patient. The entry point settles the period first, since the shared PeriodBegin and
 * PeriodEnd feed the query's binds. The driving query is opened next, and its rows are passed to
 * the shared patient-row writer, which gets writeVaccination as the callback for this report's own
 * columns.
 */
#include "reports/vaccination_list.h"

#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "settings/shared_settings.h"

#include <QStringList>

namespace reports {

namespace {

constexpr int kFirstRow = 5;
constexpr int kLastFramedColumn = 24;

// The match is on the exact text: "00" or an empty string is taken as a patient number and skips
// the period dialog.
bool allPatients(const QString& nom)
{
    return nom == QLatin1String("0");
}

// A patient's vaccinations stay together under one block even beside a
// namesake: the patient's number orders before the vaccination date.
QString vaccinationSql(bool inPeriod)
{
    // The inner join on Vaccinacia drops patients with no matching vaccination, while the left
    // joins keep those whose institution, district, benefit or infection has no book entry.
    QStringList sql{
        QStringLiteral("Select distinct k.nom,k.fam,k.Imja,k.otch,k.cod_raion,k.vozr,k.ser_pol,k.nas_punkt,k.adres,"
                       "k.KOD_SNILS,k.inv_data,k.invalid,ll.name as lgota,lpu.name as lpu,rai.name as raion,"
                       "v.date_vak,p.name as prof_inf,v.vaccina,v.primec"),
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("join Vaccinacia v on k.nom=v.nom") +
            (inPeriod ? QStringLiteral(" and v.date_vak between :begin and :end") : QString()),
        QStringLiteral("left join SP_PROFILAKTIKA_INF p on v.n_profil=p.n_profil"),
        QStringLiteral("left join sp_raion rai on k.cod_raion=rai.cod_raion"),
        QStringLiteral("left join sp_lgot ll on k.n_lgot=ll.n_lgot"),
    };
    if (!inPeriod)
        sql << QStringLiteral("where k.nom=:nom");
    sql << QStringLiteral("Order by lpu.name,rai.name,k.fam,k.imja,k.otch,k.nom,v.date_vak");
    return sql.join(QLatin1Char('\n'));
}

void writeVaccination(int row, db::Statement& r)
{
    ExcelApp.Cells(row, 13) = fieldText(r, "prof_inf");
    ExcelApp.Cells(row, 14) = fieldText(r, "vaccina");
    ExcelApp.Cells(row, 15) = fieldText(r, "ser_pol");
    ExcelApp.Cells(row, 23) = fieldText(r, "date_vak");
    ExcelApp.Cells(row, 25) = fieldText(r, "primec");
}

}  // namespace

void Vakcina(const QString& nom)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        // One patient's list clears the period, as the other dialogs then
        // find it; a cancelled period runs nothing, as elsewhere.
        const bool inPeriod = allPatients(nom);
        if (inPeriod) {
            if (!askPeriod())
                return;
        } else {
            PeriodBegin = QDate();
            PeriodEnd = QDate();
        }
        // The bind names must match the placeholders vaccinationSql emits for the same inPeriod:
        // :begin and :end, or :nom alone.
        const Binds values = inPeriod
                                 ? Binds{{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}}
                                 : Binds{{QStringLiteral("nom"), nom}};
        // Opened before the template, so a false result leaves without a workbook being opened.
        if (!run.openDriving(vaccinationSql(inPeriod), values))
            return;
        openReportTemplate(QStringLiteral("Вакцинация"));
        ExcelApp.Cells(1, 1) = "Вакцинация";
        ExcelApp.Cells(3, 25) = "Примечания";
        // The result is the row after the last one written: with 8, the frame covers rows 5 to 7.
        const int end = writePatientRows(run.driving(), PatientBlock::Once, DiagnosisText::Plain, writeVaccination);
        frameBlock(kFirstRow, 1, end - 1, kLastFramedColumn);
        fitCells(Fit::Rows);
        showWorkbook();
    });
}

}  // namespace reports
