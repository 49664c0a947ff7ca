#include "reports/register_lists.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/dispensary_person.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"

namespace reports {

namespace {

constexpr int kFirstRow = 6;
// Thirteen fields stand before %1 and four after it, so a fragment put there must supply exactly
// three to make twenty.
constexpr int kColumns = 20;
// The third field of the %1 fragment: the activity for hepatitis, the diagnosis key nom_dp for
// HIV.
constexpr int kSignTextColumn = 16;
constexpr int kStageSign = 7;
constexpr int kProgressMaximum = 1000;

// %1 the diagnosis's sign columns, %2 the disease test, %3 the sign joins.
const QString kRegisterSql = QStringLiteral(
    "Select distinct case lg.n_katlgot when 1 then 'фед' when 2 then 'рег' when 3 then 'отказ' else ' ' end as lgot,"
    "k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.kod_snils,rai.name as raion,k.nas_punkt,k.adres,"
    "case k.cod_kat when 1 then 'раб' when 2 then 'нераб' else ' ' end as kat,d7.kod||'  '||d7.name as diag,%1"
    "case k.priz_uch when '0' then 'состоит на учете' when '1' then 'выбыл' when '2' then 'умер' "
    "when '3' then 'не состоит на учете' else ' ' end as uch,"
    "case k.invalid when '1' then '1 группа' when '2' then '2 группа' when '3' then '3 группа' "
    "when '4' then 'отказался'  else ' ' end as invalid,lpu.name as LPU,h.date_pos "
    "from karta k left join kat_lgot lg on k.nom=lg.nom left join sp_raion rai on k.cod_raion=rai.cod_raion "
    "left join sp_kat kat on k.cod_kat=kat.cod_kat  join diag_pacien dp on k.nom=dp.nom  "
    "join diag7 d7 on dp.nom7=d7.nom7   and %2 %3 "
    "left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join hist_bol h on k.nom=h.nom   "
    "and h.date_vip=(Select max(h1.date_vip) from hist_bol h1                   Where h1.nom=h.nom) "
    "Where k.pr_live<>'3'  and (k.priz_uch<>'2' or k.priz_uch is null) Order by k.fam,k.imja,k.otch");

QString hepatitisSql()
{
    // The sign numbers are tested in the join conditions, not in the where clause, so a diagnosis
    // without signs keeps its row with empty sign fields. pr takes every sign but 1 and 3, so two
    // such signs with different results give two rows.
    return kRegisterSql.arg(
        QStringLiteral("pr.result as genotip, dp.data_diag, pr1.result as activ,"),
        QStringLiteral("d7.kod in ('B18.0','B18.1','B18.2','B18.8','Z22.5')"),
        QStringLiteral("left join priz_diag pr on dp.nom_dp=pr.nom_dp  and pr.n_prdiag<>1 and pr.n_prdiag<>3 "
                       "left join priz_diag pr1 on dp.nom_dp=pr1.nom_dp  and pr1.n_prdiag=1"));
}

QString hivSql()
{
    // nom_dp is selected as the key for otherSignsText, not to be printed. It also keeps
    // `distinct` from merging rows of different diagnoses.
    return kRegisterSql.arg(QStringLiteral("pr.result as stadia, dp.data_diag,dp.nom_dp,"), hivTest().test,
                            QStringLiteral("left join priz_diag pr on dp.nom_dp=pr.nom_dp  and pr.n_prdiag=7"));
}

// " name: value;" of every sign of the diagnosis but its stage that has a
// value, in the book's order of the signs.
QString otherSignsText(const QVariant& diagnosis)
{
    // A query shared through the data module: each call reopens it for one diagnosis and closes it
    // after the last sign.
    db::Query& signs = dmV->IBQuery30;
    signs.reopen(QStringLiteral("nom_dp"), diagnosis);
    QString text;
    for (signs.first(); !signs.eof(); signs.next()) {
        const QString result = signs.fieldByName(QStringLiteral("RESULT")).asString();
        // With the stage, a sign A of value 1 and a sign B without a value, the text is " A: 1;".
        if (signs.fieldByName(QStringLiteral("N_PRDIAG")).asInteger() != kStageSign && !result.isEmpty())
            text += QLatin1Char(' ') + signs.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(": ") +
                    result + QLatin1Char(';');
    }
    signs.close();
    return text;
}

enum class SignColumn { Result, OtherSignsText };

void writeRegister(const QString& templateName, const QString& sql, SignColumn column16)
{
    runReport(TransactionMode::Own, [&](ReportRun& run) {
        if (!run.openDriving(sql, {}))
            return;
        openReportTemplate(templateName);
        showProgress(kProgressMaximum);
        db::Statement& rows = run.driving();
        // openDriving has left the statement on its first row, so the loop writes before it calls
        // next; one more next at the start would lose a patient.
        for (int row = kFirstRow; !rows.eof(); rows.next(), ++row) {
            stepProgress();
            for (int column = 1; column <= kColumns; ++column) {
                // Fields count from 0 and sheet columns from 1: column 16 reads field 15.
                const db::Field& field = rows.field(column - 1);
                if (column != kSignTextColumn || column16 == SignColumn::Result) {
                    ExcelApp.Cells(row, column) = unpaddedText(field);  // the code texts come padded
                    continue;
                }
                // Here the field holds the diagnosis key, which must not reach the sheet. Without
                // any sign text the cell is left as the template has it.
                if (const QString signs = otherSignsText(field.value()); !signs.trimmed().isEmpty())
                    ExcelApp.Cells(row, column) = signs;
            }
        }
        fitCells(Fit::Rows);
        showWorkbook();
    });
}

}  // namespace

void hepatitisRegisterList()
{
    writeRegister(QStringLiteral("Гепатиты"), hepatitisSql(), SignColumn::Result);
}

void hivRegisterList()
{
    writeRegister(QStringLiteral("ВИЧ"), hivSql(), SignColumn::OtherSignsText);
}

}  // namespace reports
