/*
 * Loads the signs of one diagnosis once, in the constructor, and then answers from memory, so
 * IBSQL3 is free again as soon as the object exists.
 */
#include "reports/diagnosis_signs.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "reports/drug_list.h"
#include "reports/report_run.h"

#include <QStringList>
#include <algorithm>

namespace reports {

namespace {

const QString kSignsSql = QStringLiteral(
    "select p.n_prdiag, p.result from priz_diag p where p.nom_dp=:nom_dp and p.result is not null order by p.n_prd");

}  // namespace

DiagnosisSigns::DiagnosisSigns(const QVariant& diagnosis)
{
    db::Statement& s = dmV->IBSQL3;
    execStatement(s, kSignsSql, {{QStringLiteral("nom_dp"), diagnosis}});
    for (; !s.eof(); s.next())
        if (const QString result = fieldText(s, "result"); !result.isEmpty())
            signs_.emplace_back(int(s.fieldByName(QStringLiteral("n_prdiag")).asInteger()), result);
    s.close();
}

QString DiagnosisSigns::of(std::initializer_list<int> kinds) const
{
    // Goes through the signs and not through `kinds`, so the order of entry decides: sign 4 "a"
    // entered before sign 2 "b" gives "a, b" for {2, 4}. No match gives an empty text.
    QStringList values;
    for (const auto& [kind, value] : signs_)
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            values << value;
    return values.join(QStringLiteral(", "));
}

}  // namespace reports
