/*
 * Checks how search criteria turn into SQL, without a database. buildSearchQuery returns the query
 * as a list of lines plus named values, and the table from cases() gives the expected condition
 * lines and values for each set of criteria. One loop compares the lines, then the name, value and
 * type of each parameter in order. Separate tests cover empty criteria and a patient number that
 * cannot be read.
 */
#include "register/patient_search.h"

#include "platform/db/error.h"

#include <gtest/gtest.h>

using patients::buildSearchQuery;
using patients::SearchCriteria;

namespace {

using Params = std::vector<std::pair<QString, QVariant>>;

// One row of the table. The order of conditions and params matters, as both are compared by
// position.
struct Case {
    const char* name;
    SearchCriteria criteria;
    QStringList conditions;  // the lines between the select line and the ordering line
    Params params;
};

// Where 1=1 selects nothing by itself; it lets every condition line start with " and", whichever
// criterion comes first.
const QString kSelect =
    QStringLiteral("Select k.*,r.name as raion,lpu.name as LPU,v.fam as vrach from KARTA k left join sp_raion r on "
                   "k.cod_raion=r.cod_raion left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join sp_vr v on "
                   "k.cod_vr=v.cod_vr Where 1=1");

// Criteria with the surname alone; the other fields stay empty and must add no line.
SearchCriteria fam(const QString& text)
{
    SearchCriteria c;
    c.SrchFam = text;
    return c;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    all.push_back({"surname in lower case: capitalised for starts-with, as typed for contains",
                   fam("ив"),
                   {" and (k.fam starting with :fam1 or position(:fam2 in k.fam) > 0)"},
                   {{"fam1", "Ив"}, {"fam2", "ив"}}});
    // Only the second value changes with the typed case: fam1 is Ив for both ив and ИВ, while fam2
    // keeps the text as it was entered.
    all.push_back({"surname in capitals",
                   fam("ИВ"),
                   {" and (k.fam starting with :fam1 or position(:fam2 in k.fam) > 0)"},
                   {{"fam1", "Ив"}, {"fam2", "ИВ"}}});
    {
        SearchCriteria c;
        c.SrchImja = "ИВАН";
        c.SrchOtch = "петрович";
        all.push_back({"names capitalised",
                       c,
                       {" and k.imja starting with :imja", " and k.otch starting with :otch"},
                       {{"imja", "Иван"}, {"otch", "Петрович"}}});
    }
    {
        SearchCriteria c;
        c.SrchNom = "1234";
        all.push_back({"unique number alone, bound as an integer", c, {" and k.nom = :nom"}, {{"nom", qint64(1234)}}});
    }
    {
        // The residence code is bound as text although it looks like a number, whereas the patient
        // number and the reference codes are bound as qint64.
        SearchCriteria c;
        c.SrchLive = "3";
        all.push_back({"residence alone", c, {" and k.PR_live = :live"}, {{"live", "3"}}});
    }
    {
        SearchCriteria c;
        c.SrchUID = "аб12";
        c.SrchSnils = "123-45";
        all.push_back({"epidemiological number capitalised, SNILS as typed",
                       c,
                       {" and k.UID starting with :uid", " and k.kod_snils starting with :snils"},
                       {{"uid", "Аб12"}, {"snils", "123-45"}}});
    }
    {
        // Every criterion: the lines come in their fixed order whatever order
        // the panel fills them in.
        SearchCriteria c;
        c.SrchLpu = "9";
        c.SrchSnils = "1";
        c.SrchLive = "0";
        c.SrchRaion = "7";
        c.SrchTer = "6";
        c.SrchGos = "5";
        c.SrchUID = "u";
        c.SrchNom = "4";
        c.SrchOtch = "o";
        c.SrchImja = "i";
        c.SrchFam = "f";
        // Eleven condition lines but twelve values, because the surname is bound twice, as fam1
        // and fam2.
        all.push_back(
            {"all eleven criteria",
             c,
             {" and (k.fam starting with :fam1 or position(:fam2 in k.fam) > 0)", " and k.imja starting with :imja",
              " and k.otch starting with :otch", " and k.nom = :nom", " and k.UID starting with :uid",
              " and k.cod_gos = :gos", " and k.cod_Ter = :ter", " and k.cod_raion = :raion", " and k.PR_live = :live",
              " and k.kod_snils starting with :snils", " and k.kod_LPU = :lpu"},
             {{"fam1", "F"},
              {"fam2", "f"},
              {"imja", "I"},
              {"otch", "O"},
              {"nom", qint64(4)},
              {"uid", "U"},
              {"gos", qint64(5)},
              {"ter", qint64(6)},
              {"raion", qint64(7)},
              {"live", "0"},
              {"snils", "1"},
              {"lpu", qint64(9)}}});
    }
    return all;
}

TEST(PatientSearch, CriteriaBecomeConditionLinesAndBoundValues)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.criteria.isEmpty());
        const auto query = buildSearchQuery(c.criteria);
        QStringList expected = QStringList{kSelect} + c.conditions;
        expected << " order by k.fam,k.imja,k.otch";
        EXPECT_EQ(query.sql, expected);
        // The loop indexes both lists by the same position, so a differing size has to stop the
        // test first.
        ASSERT_EQ(query.params.size(), c.params.size());
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(query.params[i].first, c.params[i].first);
            EXPECT_EQ(query.params[i].second, c.params[i].second) << c.params[i].first.toStdString();
            // QVariant treats equal numbers of different integer types as equal, so an int in
            // place of a qint64 would pass the value check; the type is compared on its own.
            EXPECT_EQ(query.params[i].second.typeId(), c.params[i].second.typeId()) << c.params[i].first.toStdString();
        }
    }
}

TEST(PatientSearch, NoCriterionIsEmpty)
{
    EXPECT_TRUE(SearchCriteria{}.isEmpty());
}

TEST(PatientSearch, UniqueNumberThatIsNoWholeNumberIsAnError)
{
    // A number with a letter after it, a decimal fraction and plain letters: each is refused while
    // the query is built, before anything could be run.
    for (const char* text : {"12a", "1,5", "абв"}) {
        SearchCriteria c;
        c.SrchNom = text;
        EXPECT_THROW(buildSearchQuery(c), db::DatabaseError) << text;
    }
}

}  // namespace
