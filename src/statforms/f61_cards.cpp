#include "statforms/f61_cards.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "reports/report_run.h"
#include "settings/shared_settings.h"
#include "statforms/f61_conditions.h"

#include <QHash>

namespace statforms::f61 {

namespace {

std::optional<QString> textOf(db::Field& field)
{
    if (field.isNull())
        return std::nullopt;
    return field.value().toString();
}

std::optional<int> numberOf(db::Field& field)
{
    if (field.isNull())
        return std::nullopt;
    return int(field.asInteger());
}

// Runs `sql` on IBSQL2 and hands every row to `read`.
void forEachRow(const QString& sql, const reports::Binds& binds, const std::function<void(db::Statement&)>& read)
{
    db::Statement& statement = dmV->IBSQL2;
    reports::execStatement(statement, sql, binds);
    for (; !statement.eof(); statement.next())
        read(statement);
    statement.close();
}

// Rows of one kind of a card (`rows`) found by their key through `index`:
// the row of `key`, made by `make` for the card `card` when first met.
using RowIndex = QHash<int, std::pair<size_t, size_t>>;  // key: card, row
template <typename Row>
Row& rowOf(std::vector<Card>& cards, RowIndex& index, int key, size_t card, std::vector<Row> Card::*rows,
           const std::function<Row()>& make)
{
    auto found = index.constFind(key);
    if (found == index.cend()) {
        std::vector<Row>& list = cards[card].*rows;
        found = index.insert(key, {card, list.size()});
        list.push_back(make());
    }
    return (cards[found->first].*rows)[found->second];
}

// The patients with an HIV diagnosis row: found from the few HIV codes of
// the ICD-10 book through the diagnosis rows of each code.
QString hivPatientsSql()
{
    return QStringLiteral("(select distinct h.nom from diag7 h7 join diag_pacien h on h.nom7=h7.nom7 where %1) hiv")
        .arg(data::hivIcdCode(QStringLiteral("h7.kod")));
}

// The cards with their own columns; the region and the cause of death are
// judged by the same conditions the statements use.
QString cardsSql()
{
    return QStringLiteral("select k.nom, k.pol, k.vozr, k.pr_live, k.dat_post_uch, k.dat_snyat_uch, k.data_smerti,"
                          " k.priz_uch, iif(%1, 1, 0), iif(%2, 1, 0) from %3 join karta k on k.nom=hiv.nom")
        .arg(homeRegion().sql(), diedOfHiv().sql(), hivPatientsSql());
}

// Every diagnosis row of those cards with its signs, one row per sign.
QString diagnosesSql()
{
    return QStringLiteral("select d.nom, d.nom_dp, d7.kod, d.dat_post_uch, d.data_diag, d.n_epid, p.n_prdiag,"
                          " p.result, p.n_prd from %1 join diag_pacien d on d.nom=hiv.nom"
                          " join diag7 d7 on d7.nom7=d.nom7 left join priz_diag p on p.nom_dp=d.nom_dp")
        .arg(hivPatientsSql());
}

// The cases of the period with their features, one row per feature.
const QString kVisitsSql =
    QStringLiteral("select h.nom, h.nom_h, h.n_reg, f.n_prbol, f.n_prizbol from hist_bol h"
                   " left join priz_bol f on f.nom_h=h.nom_h where h.date_pos between :begin and :end");

}  // namespace

std::vector<Card> readHivCards()
{
    std::vector<Card> cards;
    QHash<int, size_t> cardOf;  // NOM
    forEachRow(cardsSql(), {}, [&](db::Statement& s) {
        cardOf.insert(int(s.field(0).asInteger()), cards.size());
        cards.push_back({.sex = textOf(s.field(1)),
                         .birth = s.field(2).asDate(),
                         .residence = textOf(s.field(3)),
                         .registered = s.field(4).asDate(),
                         .removed = s.field(5).asDate(),
                         .died = s.field(6).asDate(),
                         .state = textOf(s.field(7)),
                         .homeRegion = s.field(8).asInteger() == 1,
                         .diedOfHiv = s.field(9).asInteger() == 1});
    });

    RowIndex diagnosisOf;  // NOM_DP
    forEachRow(diagnosesSql(), {}, [&](db::Statement& s) {
        const auto card = cardOf.constFind(int(s.field(0).asInteger()));
        if (card == cardOf.cend())
            return;
        DiagnosisRow& row =
            rowOf<DiagnosisRow>(cards, diagnosisOf, int(s.field(1).asInteger()), *card, &Card::diagnoses, [&s] {
                return DiagnosisRow{.code = textOf(s.field(2)),
                                    .registered = s.field(3).asDate(),
                                    .diagnosed = s.field(4).asDate(),
                                    .epid = numberOf(s.field(5))};
            });
        if (!s.field(8).isNull())
            row.signs.push_back({.kind = numberOf(s.field(6)), .result = textOf(s.field(7))});
    });

    RowIndex visitOf;  // NOM_H
    forEachRow(kVisitsSql, {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}},
               [&](db::Statement& s) {
                   const auto card =
                       s.field(0).isNull() ? cardOf.cend() : cardOf.constFind(int(s.field(0).asInteger()));
                   if (card == cardOf.cend())
                       return;
                   PeriodVisit& visit =
                       rowOf<PeriodVisit>(cards, visitOf, int(s.field(1).asInteger()), *card, &Card::visits,
                                          [&s] { return PeriodVisit{.regime = numberOf(s.field(2))}; });
                   // A feature row without a feature meets no feature condition.
                   if (!s.field(4).isNull() && !s.field(3).isNull())
                       visit.features.push_back(int(s.field(3).asInteger()));
               });
    return cards;
}

}  // namespace statforms::f61
