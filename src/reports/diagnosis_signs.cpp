#include "reports/diagnosis_signs.h"

#include "data/data_module.h"
#include "reports/drug_list.h"
#include "reports/report_run.h"
#include "platform/db/statement.h"

namespace reports {

namespace {

const QString kSignsSql = QStringLiteral(
    "select p.n_prdiag, p.result from priz_diag p "
    "where p.nom_dp=:nom_dp and p.n_prdiag in (1,2,3,4,5,6) and p.result is not null order by p.n_prd");

void append(QString& to, const QString& value)
{
    if (!to.isEmpty())
        to += QStringLiteral(", ");
    to += value;
}

}  // namespace

DiagnosisSigns diagnosisSigns(const QVariant& diagnosis)
{
    DiagnosisSigns signs;
    db::Statement& s = dmV->IBSQL3;
    execStatement(s, kSignsSql, {{QStringLiteral("nom_dp"), diagnosis}});
    for (; !s.eof(); s.next()) {
        const QString result = fieldText(s, "result");
        if (result.isEmpty())
            continue;
        switch (s.fieldByName(QStringLiteral("n_prdiag")).asInteger()) {
        case 1: append(signs.activity, result); break;
        case 3: append(signs.fibrosis, result); break;
        default: append(signs.genotype, result); break;
        }
    }
    s.close();
    return signs;
}

}  // namespace reports
