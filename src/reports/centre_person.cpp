/*
 * Supplies the SQL conditions and the closing block of columns that several person and group lists
 * have in common. The conditions are text to be spliced into a statement that defines the aliases
 * k and d7. The column writer reads the caller's current row and runs its visit lookups on IBSQL2,
 * so the caller must keep its own rows on another statement.
 */
#include "reports/centre_person.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/report_texts.h"

namespace reports {

namespace {

const QString kFirstVisitSql = QStringLiteral("select min(h.date_pos) as dat1 from hist_bol h where h.nom=:nom");
// The left joins keep a last visit that has no result or outcome yet.
const QString kLastVisitSql =
    QStringLiteral("select h.date_pos, h.shema_lech, h.pr_end, r.name as Result, i.name as Ishod from hist_bol h "
                   "left join sp_result r on h.cod_res=r.cod_res left join sp_ishod i on h.cod_ish=i.cod_ish "
                   "where h.nom=:nom and h.date_pos=(select max(h1.date_pos) from hist_bol h1 where h1.nom=h.nom)");

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

}  // namespace

QString hepatitisCode()
{
    // The outer brackets let a caller put "and" or "not" in front of the whole condition.
    return QStringLiteral("(%1 or d7.kod in ('Z20.5','Z22.5'))")
        .arg(data::icdCategories(QStringLiteral("d7.kod"), "B15", "B19"));
}

QString patientSignCondition(const char* kinds, const QString& value, const QString& parameter, Binds& binds)
{
    const QString ofPatient =
        QStringLiteral("select * from priz_diag p where p.nom=k.nom and p.%1").arg(QLatin1String(kinds));
    // The text has no parameter in this case, so nothing is added to the binds.
    if (value.isEmpty())
        return QStringLiteral("(exists (%1 and coalesce(p.result,'')='') or not exists (%1))").arg(ofPatient);
    // For "n_prdiag=7", value "2" and parameter "stadia", the text ends in "p.n_prdiag=7 and
    // p.result=:stadia", and stadia is bound to "2".
    binds.push_back({parameter, value});
    return QStringLiteral("exists (%1 and p.result=:%2)").arg(ofPatient, parameter);
}

void writeRegisterColumns(int row, int first, db::Statement& p)
{
    const Binds ofPatient{{QStringLiteral("nom"), p.fieldByName(QStringLiteral("nom")).value()}};
    put(row, first, fieldText(p, "diag_soput"));
    put(row, first + 1, fieldText(p, "dat_post"));
    put(row, first + 2, fieldText(p, "epid_anam_name"));
    put(row, first + 3, fieldText(p, "soc_status_name"));
    put(row, first + 4, codeText(CodedColumn::RegisterState, fieldText(p, "priz_uch")));
    put(row, first + 5, fieldText(p, "dat_snyat_uch"));
    readFirstRow(dmV->IBSQL2, kFirstVisitSql, ofPatient,
                 [&](db::Statement& v) { put(row, first + 6, fieldText(v, "dat1")); });
    // A patient without visits leaves the last visit's cells empty.
    readFirstRow(dmV->IBSQL2, kLastVisitSql, ofPatient, [&](db::Statement& v) {
        put(row, first + 7, fieldText(v, "date_pos"));
        put(row, first + 8, fieldText(v, "shema_lech"));
        put(row, first + 11, codeText(CodedColumn::VisitEnded, fieldText(v, "pr_end")));
        put(row, first + 12, fieldText(v, "Result"));
        put(row, first + 13, fieldText(v, "Ishod"));
    });
    // These two come from the person row, not the visit, so they are filled for a patient without
    // visits too.
    put(row, first + 9, fieldText(p, "priver"));
    put(row, first + 10, fieldText(p, "protiv_pokaz"));
}

}  // namespace reports
