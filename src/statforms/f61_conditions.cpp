#include "statforms/f61_conditions.h"

#include "data/icd_codes.h"
#include "platform/text/dates.h"
#include "settings/shared_settings.h"

#include <algorithm>

namespace statforms::f61 {

namespace {

const QString kBegin = QStringLiteral("begin");
const QString kEnd = QStringLiteral("end");

reports::Binds periodBinds()
{
    return {{kBegin, PeriodBegin}, {kEnd, PeriodEnd}};
}

reports::Binds endBind()
{
    return {{kEnd, PeriodEnd}};
}

// 'a','b',... for an "in" list.
QString sqlTexts(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted << sqlText(text);
    return quoted.join(QLatin1Char(','));
}

// A sign row of the diagnosis row d.
Condition sign(const QString& condition, reports::Binds binds = {})
{
    QString sql = QStringLiteral("exists (select * from priz_diag p where p.nom_dp=d.nom_dp");
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    return Condition(sql + QLatin1Char(')'), std::move(binds));
}

}  // namespace

Condition::Condition(QString sql, reports::Binds binds) : sql_(std::move(sql)), binds_(std::move(binds)) {}

Condition Condition::operator&&(const Condition& other) const
{
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    Condition both(sql_ + QStringLiteral(" and ") + other.sql_, binds_);
    for (const auto& bind : other.binds_) {
        const auto same = [&bind](const auto& b) { return b.first == bind.first; };
        if (std::none_of(both.binds_.begin(), both.binds_.end(), same))
            both.binds_.push_back(bind);
    }
    return both;
}

QString sqlText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

Condition hivCode()
{
    return Condition(data::hivIcdCode(QStringLiteral("d7.kod")));
}

Condition categoriesBetween(const QString& first, const QString& last)
{
    return Condition(data::icdCategories(QStringLiteral("d7.kod"), first, last));
}

Condition codeIn(const QStringList& codes)
{
    return Condition(QStringLiteral("d7.kod in (%1)").arg(sqlTexts(codes)));
}

Condition codeStartingWith(const QString& code)
{
    return Condition(QStringLiteral("d7.kod starting with ") + sqlText(code));
}

Condition stageIs(const QString& stage)
{
    return sign(QStringLiteral("p.n_prdiag=7 and p.result=:stage"), {{QStringLiteral("stage"), stage}});
}

Condition stageNotSet()
{
    return sign(QStringLiteral("p.n_prdiag=7 and p.result is null"));
}

Condition signIn(int kind, const QStringList& results)
{
    return sign(QStringLiteral("p.n_prdiag=%1 and p.result in (%2)").arg(kind).arg(sqlTexts(results)));
}

Condition hasSigns()
{
    return sign(QString());
}

Condition diagnosis(const Condition& row)
{
    Condition all(QStringLiteral("d.nom=k.nom"));
    all = all && row;
    return Condition(QStringLiteral("exists (select * from diag_pacien d join diag7 d7 on d7.nom7=d.nom7 where ") +
                         all.sql() + QLatin1Char(')'),
                     all.binds());
}

Condition inPeriod(const QString& column)
{
    return Condition(column + QStringLiteral(" between :begin and :end"), periodBinds());
}

Condition withPeriod(const QString& sql)
{
    return Condition(sql, periodBinds());
}

Condition beforeEnd(const QString& column)
{
    return Condition(column + QStringLiteral("<:end"), endBind());
}

Condition onOrBeforeEnd(const QString& column)
{
    return Condition(column + QStringLiteral("<=:end"), endBind());
}

Condition man()
{
    return Condition(QStringLiteral("k.pol in ('М','м')"));
}

Condition cityResident()
{
    return Condition(QStringLiteral("k.pr_live='0'"));
}

Condition notDeadBeforePeriod()
{
    return Condition(QStringLiteral("(k.data_smerti is null or k.data_smerti>=:begin)"), {{kBegin, PeriodBegin}});
}

Condition aliveAtEnd()
{
    return Condition(QStringLiteral("(k.data_smerti is null or k.data_smerti>=:end)"), endBind());
}

Condition ageBand(int band)
{
    const QString age = text::sqlWholeYears(QStringLiteral("k.vozr"), QStringLiteral(":end"));
    switch (band) {
    case 1: return Condition(age + QStringLiteral(" between 0 and 7"), endBind());
    case 2: return Condition(age + QStringLiteral(" between 8 and 14"), endBind());
    default: return Condition(age + QStringLiteral(" between 15 and 17"), endBind());
    }
}

Condition diedOfHiv()
{
    return Condition(
        QStringLiteral("exists (select * from sp_prich_smerti c where c.n_prsm=k.prich_smerti and c.cod='13')"));
}

Condition onRegisterInPeriod()
{
    return Condition(QStringLiteral("(k.dat_snyat_uch is null or k.dat_snyat_uch>:begin"
                                    " or (k.dat_snyat_uch<k.dat_post_uch and k.dat_post_uch<:end))"),
                     periodBinds());
}

Condition notRemovedAtEnd()
{
    return Condition(QStringLiteral("(k.dat_snyat_uch is null or k.dat_snyat_uch>:end)"), endBind());
}

}  // namespace statforms::f61
