#include "reports/unloads.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/ui/message_box.h"
#include "reports/drug_list.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>

namespace reports {

namespace {

constexpr int kFirstRow = 6;
// kUnloadSql selects 28 fields and the last, LPU, is not copied by position; the name goes to
// kInstitutionColumn instead. Adding or moving a field in the select list shifts the sheet
// columns.
constexpr int kWrittenFields = 27;
constexpr int kInstitutionColumn = 38;
constexpr int kProgressMaximum = 1000;

// Institutions are listed by their patients alone, without the further conditions of kUnloadSql,
// so one offered to the user may still turn out to have no rows.
const QString kInstitutionsSql =
    QStringLiteral("Select distinct k.kod_lpu,s.name from karta k,sp_lpu s where k.kod_lpu=s.kod_lpu Order by s.name");

// The registered patients of the institution who do not come from another
// town, one row per diagnosis, benefit kind and sign row.
const QString kUnloadSql = QStringLiteral(
    "Select distinct case lg.n_katlgot when 1 then 'фед' when 2 then 'рег' when 3 then 'отказ' else ' ' end as lgot,"
    "k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.ser_dok,k.nom_dok,k.kem_vid,k.ser_pol,k.nom_pol,f.name as Strax,"
    "k.kod_snils,rai.name as raion,k.nas_punkt,k.adres,"
    "case k.cod_kat when 1 then 'раб' when 2 then 'нераб' else ' ' end as kat,d7.kod||'  '||d7.name as diag,"
    "pr.result as genotip, dp.data_diag, pr1.result as activ,"
    "case k.priz_uch when '0' then 'состоит на учете' when '1' then 'выбыл' when '2' then 'умер' "
    "when '3' then 'не состоит на учете' else ' ' end as uch,k.data_smerti,"
    "case k.invalid when '1' then '1 группа' when '2' then '2 группа' when '3' then '3 группа' "
    "when '4' then 'отказался' else ' ' end as invalid,k.inv_data,"
    "case lg.n_katlgot when 1 then 'фед' when 2 then 'рег' when 3 then 'отказ' else ' ' end as lgot,"
    "lpu.name as LPU from karta k left join kat_lgot lg on k.nom=lg.nom left join sp_foms f on k.cod_foms=f.cod_foms "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_kat kat on k.cod_kat=kat.cod_kat "
    "join diag_pacien dp on k.nom=dp.nom join diag7 d7 on dp.nom7=d7.nom7 "
    "left join priz_diag pr on dp.nom_dp=pr.nom_dp and pr.n_prdiag<>1 and pr.n_prdiag<>3 "
    "left join priz_diag pr1 on dp.nom_dp=pr1.nom_dp and pr1.n_prdiag=1 "
    "left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu Where k.pr_live<>'3' and k.kod_lpu=:lpu "
    "and (k.priz_uch='0' or k.priz_uch is null) Order by k.fam,k.imja,k.otch");

// The rows of the unload from row 6: the first 27 fields in columns 1 to
// 27, the institution's name in column 38.
void writeRows(db::Statement& rows, const QString& institution)
{
    showProgress(kProgressMaximum);
    ExcelApp.Cells(2, 4) = institution;
    for (int row = kFirstRow; !rows.eof(); rows.next(), ++row) {
        stepProgress();
        // Fields are read by position, not by name: field 0 goes to column 1 and field 26 to
        // column 27. The alias lgot occurs twice in the query, so a name would not tell those two
        // apart.
        for (int field = 0; field < kWrittenFields; ++field)
            ExcelApp.Cells(row, field + 1) = unpaddedText(rows.field(field));
        ExcelApp.Cells(row, kInstitutionColumn) = institution;
    }
}

// One institution's file; no rows leave no file. Returns whether it saved one.
bool unloadInstitution(ReportRun& run, const QVariant& key, const QString& institution, const QString& folder)
{
    if (!run.openDriving(kUnloadSql, {{QStringLiteral("lpu"), key}}))
        return false;
    openReportTemplate(QStringLiteral("Файл для рассылки"));
    writeRows(run.driving(), institution);
    fitCells(Fit::Rows);
    ExcelApp.Range("A1").Select();
    // The file is written whole under a temporary name, readable by its
    // owner only, and then takes its name, replacing a file of that name:
    // a failed save leaves the earlier file as it was.
    // What Excel then shows is that file, so the user's changes go into
    // the file that will be sent.
    ExcelBook.SaveAs(QDir(folder).filePath(mailingFileName(institution)));
    showWorkbook();
    return true;
}

}  // namespace

QString mailingFolder(const QString& programFolder)
{
    // A folder that does not exist or cannot be written to is replaced by the user's documents
    // folder.
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString mailingFileName(const QString& institution)
{
    QString name = institution;
    // Control characters and those Windows forbids in file names each become one underscore, so a
    // slash in the name cannot point into another folder: A/B:C gives A_B_C.xlsx.
    for (QChar& c : name)
        if (c < QLatin1Char(' ') || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name + QStringLiteral(".xlsx");
}

void mailingUnload(const QString& folder)
{
    runReport(TransactionMode::Own, [&](ReportRun& run) {
        db::Statement& institutions = dmV->IBSQL2;
        execStatement(institutions, kInstitutionsSql, {});
        bool saved = false;
        for (; !institutions.eof(); institutions.next()) {
            const QString name = fieldText(institutions, "name");
            const ui::MsgResult answer = ui::messageBox(QStringLiteral("Выгружать данные для ") + name,
                                                        ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel);
            if (answer == ui::MsgResult::Cancel || answer == ui::MsgResult::Closed) {
                run.keepTransaction();
                break;
            }
            if (answer == ui::MsgResult::Yes &&
                unloadInstitution(run, institutions.fieldByName(QStringLiteral("kod_lpu")).value(), name, folder))
                saved = true;
        }
        institutions.close();
        // The folder may be the documents folder instead of the program's.
        if (saved)
            ui::messageBox(QStringLiteral("Файлы для рассылки сохранены в папке ") + QDir::toNativeSeparators(folder),
                           ui::MsgKind::Information);
    });
}

}  // namespace reports
