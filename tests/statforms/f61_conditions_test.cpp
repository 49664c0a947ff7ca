// The conditions the counts of form 61 are made of, as SQL.

#include "statforms/f61_conditions.h"

#include "platform/text/dates.h"
#include "settings/shared_settings.h"

#include <gtest/gtest.h>

namespace {

using namespace statforms::f61;

// Checks the SQL texts and their bound values without running them on a database. The alias k is
// the patient's card, d the diagnosis and d7 its ICD-10 entry.
class Conditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value bound to :end is taken from PeriodEnd, so the period has to be set before a
        // condition is built.
        PeriodBegin = QDate(2024, 1, 1);
        PeriodEnd = QDate(2024, 12, 31);
    }
    static QStringList bindNames(const Condition& c)
    {
        QStringList names;
        for (const auto& [name, value] : c.binds())
            names << name;
        return names;
    }
};

// The code, the stage and the dates of one diagnosis hold for one row.
TEST_F(Conditions, TheConditionsOfOneDiagnosisSitInOneExists)
{
    // In separate exists clauses one diagnosis could supply the stage and another the date. A
    // patient with B20.0 of 2024-04-01 without a stage, and B23 of 2025-01-01 with one, must not
    // match for 2024.
    const Condition c = diagnosis(hivCode() && stageIs(QStringLiteral("4А")) && beforeEnd(kDiagnosisRegistered)) && man() &&
                        notDeadBeforePeriod();
    EXPECT_EQ(c.sql(),
              "exists (select * from diag_pacien d join diag7 d7 on d7.nom7=d.nom7 where d.nom=k.nom"
              " and (left(d7.kod,3) between 'B20' and 'B24' or d7.kod='Z21')"
              " and exists (select * from priz_diag p where p.nom_dp=d.nom_dp and p.n_prdiag=7 and p.result=:stage)"
              " and d.dat_post_uch<:end)"
              " and k.pol in ('М','м') and (k.data_smerti is null or k.data_smerti>=:begin)");
    // The stage text is bound, never written into the text; each name once.
    EXPECT_EQ(bindNames(c), (QStringList{"stage", "end", "begin"}));
    EXPECT_EQ(c.binds()[0].second.toString(), "4А");
    EXPECT_EQ(c.binds()[1].second.toDate(), QDate(2024, 12, 31));
}

TEST_F(Conditions, AnEmptyConditionLeavesTheOther)
{
    // An empty condition must leave no stray "and" on either side.
    EXPECT_EQ((Condition() && cityResident()).sql(), "k.pr_live='0'");
    EXPECT_EQ((cityResident() && Condition()).sql(), "k.pr_live='0'");
    // The inner join stays even without a condition, so a diagnosis whose NOM7 has no entry in
    // DIAG7 is not found.
    EXPECT_EQ(diagnosis({}).sql(),
              "exists (select * from diag_pacien d join diag7 d7 on d7.nom7=d.nom7 where d.nom=k.nom)");
}

// Each band starts where the one before ends: a birth date is in at most one.
TEST_F(Conditions, TheAgeBandsFollowOneAnotherWithoutAGap)
{
    // Both ends are included and the ages are whole years, so 7 is followed by 8 and 14 by 15;
    // from 18 on no band holds.
    const QString age = text::sqlWholeYears("k.vozr", ":end");
    EXPECT_EQ(ageBand(1).sql(), age + " between 0 and 7");
    EXPECT_EQ(ageBand(2).sql(), age + " between 8 and 14");
    EXPECT_EQ(ageBand(3).sql(), age + " between 15 and 17");
}

TEST_F(Conditions, SignsCodesAndCausesAreComparedAsTexts)
{
    EXPECT_EQ(stageNotSet().sql(),
              "exists (select * from priz_diag p where p.nom_dp=d.nom_dp and p.n_prdiag=7 and p.result is null)");
    // These texts are written into the SQL, unlike the bound stage, so an apostrophe has to be
    // doubled.
    EXPECT_EQ(signIn(9, {"пораж. ЦНС", "it's"}).sql(), "exists (select * from priz_diag p where p.nom_dp=d.nom_dp and "
                                                       "p.n_prdiag=9 and p.result in ('пораж. ЦНС','it''s'))");
    EXPECT_EQ(codeStartingWith("B20.0").sql(), "d7.kod starting with 'B20.0'");
    // Cutting to three characters keeps A63.9 within the last category; compared whole, it would
    // sort after 'A63'.
    EXPECT_EQ(categoriesBetween("A60", "A63").sql(), "left(d7.kod,3) between 'A60' and 'A63'");
    EXPECT_EQ(diedOfHiv().sql(),
              "exists (select * from sp_prich_smerti c where c.n_prsm=k.prich_smerti and c.cod='13')");
    // A removal on the first day itself fails the first comparison. One removed on 2020-01-01
    // counts if registered again on 2023-05-01, but not on 2025-02-01.
    EXPECT_EQ(onRegisterInPeriod().sql(), "(k.dat_snyat_uch is null or k.dat_snyat_uch>:begin"
                                          " or (k.dat_snyat_uch<k.dat_post_uch and k.dat_post_uch<:end))");
    EXPECT_EQ(aliveAtEnd().sql(), "(k.data_smerti is null or k.data_smerti>=:end)");
}

}  // namespace
