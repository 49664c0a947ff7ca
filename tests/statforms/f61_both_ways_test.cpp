// Form 61 counted in one pass over the cards read once gives, cell for
// cell on all six sheets, what one statement per count gives, on a register
// made of the cases where the two could part: the edges of the age bands
// and of the period, 29 February, removals and returns, deaths, empty and
// odd codes, several diagnoses, stages missing or spelt otherwise, foreign
// residents and residences not filled in.

#include "f61_fixture.h"

#include "platform/office/workbook.h"
#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"

#include <random>

namespace f61_test {
namespace {

using statforms::f61::CountWay;

// Codes beside those of the fixture's book: subgroups, the edges of the
// ranges the sheets count, and codes a register may hold by mistake (empty,
// too short, lower case, a leading or a trailing space, a Cyrillic "В").
const char* const kMoreCodes = R"sql(
insert into DIAG7 (NOM7, KOD, NAME) values (101, 'B20.2', '');
insert into DIAG7 (NOM7, KOD, NAME) values (102, 'B20.4', '');
insert into DIAG7 (NOM7, KOD, NAME) values (103, 'B20.8', '');
insert into DIAG7 (NOM7, KOD, NAME) values (104, 'B21', '');
insert into DIAG7 (NOM7, KOD, NAME) values (105, 'B22.0', '');
insert into DIAG7 (NOM7, KOD, NAME) values (106, 'B23.8', '');
insert into DIAG7 (NOM7, KOD, NAME) values (107, 'B23.9', '');
insert into DIAG7 (NOM7, KOD, NAME) values (108, 'Z21.0', '');
insert into DIAG7 (NOM7, KOD, NAME) values (109, 'B2', '');
insert into DIAG7 (NOM7, KOD, NAME) values (110, '', '');
insert into DIAG7 (NOM7, KOD, NAME) values (111, 'b20.3', '');
insert into DIAG7 (NOM7, KOD, NAME) values (112, ' B20', '');
insert into DIAG7 (NOM7, KOD, NAME) values (113, 'B23.1 ', '');
insert into DIAG7 (NOM7, KOD, NAME) values (114, 'В20.0', '');
insert into DIAG7 (NOM7, KOD, NAME) values (115, 'B25', '');
insert into DIAG7 (NOM7, KOD, NAME) values (116, 'B19', '');
insert into DIAG7 (NOM7, KOD, NAME) values (117, 'B16.9', '');
insert into DIAG7 (NOM7, KOD, NAME) values (118, 'B18.0', '');
insert into DIAG7 (NOM7, KOD, NAME) values (119, 'B17', '');
insert into DIAG7 (NOM7, KOD, NAME) values (120, 'A50', '');
insert into DIAG7 (NOM7, KOD, NAME) values (121, 'A53.9', '');
insert into DIAG7 (NOM7, KOD, NAME) values (122, 'A55', '');
insert into DIAG7 (NOM7, KOD, NAME) values (123, 'A56.8', '');
insert into DIAG7 (NOM7, KOD, NAME) values (124, 'A59.9', '');
insert into DIAG7 (NOM7, KOD, NAME) values (125, 'A63', '');
insert into DIAG7 (NOM7, KOD, NAME) values (126, 'A64', '');
insert into DIAG7 (NOM7, KOD, NAME) values (127, 'A65', '');
insert into DIAG7 (NOM7, KOD, NAME) values (128, 'B20.0.1', '');
insert into DIAG7 (NOM7, KOD, NAME) values (129, null, '');
insert into DIAG7 (NOM7, KOD, NAME) values (130, 'B24.9', '');
insert into SP_TER (COD_TER, NAME, NOM) values (3, 'вторая домашняя', 1);
)sql";

// Codes whose first three characters lie in B20 to B24, and Z21 as a whole code. Each must stand
// in DIAG7 exactly once, in the fixture's book or in kMoreCodes, because registerSql finds the
// entry by its code.
const std::vector<const char*> kHivCodes{"B20",   "B20.0", "B20.1", "B20.3", "B20.5", "B20.9", "B20.91",
                                         "B21.0", "B23",   "B23.2", "B24",   "Z21",   "B24.1", "B20.2",
                                         "B20.4", "B20.8", "B21",   "B22.0", "B23.8", "B23.9", "B24.9"};
const std::vector<const char*> kOtherCodes{"B16",   "B17.1",  "B18.1", "B18.2", "A51",   "A54.9",   "A63.0", "A63.9",
                                           "A60",   "B16.9",  "B18.0", "B17",   "A50",   "A53.9",   "A55",   "A56.8",
                                           "A59.9", "A63",    "A64",   "A65",   "Z21.0", "B2",      "",      "b20.3",
                                           " B20",  "B23.1 ", "В20.0", "B25",   "B19",   "B20.0.1", nullptr};
// Days on and beside the edges of both periods, so that "<" taken for "<=" in one of the ways can
// change a count. For the year these are 2023-12-31 to 2024-01-02 and 2024-12-30 to 2025-01-01,
// for the one day 2024-02-28 to 2024-03-01.
const std::vector<const char*> kDates{nullptr,      "2023-12-31", "2024-01-01", "2024-01-02", "2024-02-28",
                                      "2024-02-29", "2024-03-01", "2024-06-30", "2024-12-30", "2024-12-31",
                                      "2025-01-01", "2019-05-05", "2010-02-28", "2016-02-29"};
// Births at the edges of the bands for the period's end 2024-12-31 and
// 29 February, both for the year and for a day's period on 2024-02-29.
const std::vector<const char*> kBirths{nullptr,      "2016-12-31", "2017-01-01", "2010-01-01", "2009-12-31",
                                       "2010-12-31", "2007-01-01", "2006-12-31", "2007-12-31", "2016-02-29",
                                       "2008-02-29", "2017-02-28", "2009-03-01", "2006-02-28", "2025-03-01",
                                       "2024-06-01", "1980-01-01", "2024-12-31"};
// The null is a stage sign without a text, which is not the same as a diagnosis without a stage
// sign: stageNotSet() holds for the first only.
const std::vector<const char*> kStages{"3", "4А", "4Б", "4В", "5", nullptr, "4а", "3 ", "4"};
const std::vector<const char*> kManifestations{"туберкулеза",
                                               "Туберкулеза",
                                               "орган. поражений",
                                               "пораж. ЦНС",
                                               "прост.герпеса",
                                               "криптоспоридоза",
                                               "с неуточнен. гемат./иммун. наруш.",
                                               "туберкулеза ",
                                               nullptr};

// Draws one element, each with the same chance. The vector must not be empty, since size() - 1
// would wrap round to the largest size_t, and it must outlive the returned reference.
template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& values)
{
    return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
}

// Compares a draw from 1 to 100, so 30 is true for the draws 1 to 30, 0 is never true and 100
// always.
bool chance(std::mt19937& random, int percent)
{
    return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
}

// Of five equal draws two give a stage, and one each a manifestation, an AIDS sign and a sign of
// kind 1, which is none of the three.
Sign randomSign(std::mt19937& random)
{
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
    case 1: return stage(pick(random, kStages));
    case 2: return {9, pick(random, kManifestations)};
    case 3: return {10, chance(random, 80) ? "СПИД" : "спид"};
    default: return {1, "умеренная"};
    }
}

// The two dates are drawn apart, so either may be null or come before the other. With up to three
// signs a diagnosis can carry two different stages, the same one twice, or no sign.
Diagnosis randomDiagnosis(std::mt19937& random, const char* code)
{
    Diagnosis d{.code = code, .registered = pick(random, kDates), .diagnosed = pick(random, kDates)};
    for (int n = std::uniform_int_distribution<int>(0, 3)(random); n > 0; --n)
        d.signs.push_back(randomSign(random));
    // Works out as 30 % for 5 and 35 % each for 3 and for 0, which registerSql writes as null.
    d.epid = chance(random, 30) ? 5 : (chance(random, 50) ? 0 : 3);
    return d;
}

// Each feature from 1 to 11 is drawn by itself at 20 %, about two a visit, so a pair of features
// falls now on one visit, now on two visits of the same patient.
Visit randomVisit(std::mt19937& random)
{
    Visit v{.date = pick(random, kDates), .regime = chance(random, 50) ? 2 : 1};
    for (int feature = 1; feature <= 11; ++feature)
        if (chance(random, 20))
            v.features.push_back(feature);
    return v;
}

// Every draw comes from one generator in a fixed order, and braced initializers are evaluated left
// to right. Adding, dropping or moving a draw therefore shifts all that is drawn after it and
// gives another register.
std::vector<Patient> edgeRegister()
{
    // The standard fixes the numbers mt19937 gives for a seed, but not how the distributions use
    // them, so another standard library may build other patients from 61.
    std::mt19937 random(61);
    const std::vector<const char*> sexes{"М", "м", "Ж", "ж", nullptr, "M"};
    // "0", the city, is listed twice and so comes up in two draws of six.
    const std::vector<const char*> residences{"0", "1", "4", nullptr, "2", "0"};
    const std::vector<const char*> states{"0", "2", "1", nullptr};
    std::vector<Patient> patients;
    for (int nom = 1; nom <= 700; ++nom) {
        // The date picked for removed or died may itself be nullptr, so about 37 % of the patients
        // are removed, not 40 %. Cause 0 and region 0 are written as null, and region 3 has its
        // entry from kMoreCodes.
        Patient p{.nom = nom,
                  .sex = pick(random, sexes),
                  .birth = pick(random, kBirths),
                  .residence = pick(random, residences),
                  .removed = chance(random, 40) ? pick(random, kDates) : nullptr,
                  .died = chance(random, 30) ? pick(random, kDates) : nullptr,
                  .cause = std::uniform_int_distribution<int>(0, 4)(random),
                  .state = pick(random, states),
                  .region = std::uniform_int_distribution<int>(0, 3)(random),
                  .cardRegistered = pick(random, kDates)};
        // With the loop below a patient has from none to three HIV diagnoses. Several with
        // different dates and stages show up a way that counts diagnoses instead of patients, or
        // mixes the stage of one with the date of another.
        if (chance(random, 85))
            p.diagnoses.push_back(randomDiagnosis(random, pick(random, kHivCodes)));
        for (int n = std::uniform_int_distribution<int>(0, 2)(random); n > 0; --n)
            p.diagnoses.push_back(
                randomDiagnosis(random, chance(random, 30) ? pick(random, kHivCodes) : pick(random, kOtherCodes)));
        for (int n = std::uniform_int_distribution<int>(0, 3)(random); n > 0; --n)
            p.visits.push_back(randomVisit(random));
        patients.push_back(std::move(p));
    }
    return patients;
}

// Every cell of the six sheets where the form writes.
QStringList sheetTexts(office::Workbook& book)
{
    // Gives 6 * 60 * 16 = 5760 texts such as "3!R12C5=7", so that a failed comparison names its
    // cell. The cell's own text is put in last, so a "%1" inside it would not be taken for a place
    // marker.
    QStringList texts;
    for (int sheet = 0; sheet < 6; ++sheet)
        for (int row = 1; row <= 60; ++row)
            for (int column = 1; column <= 16; ++column)
                texts << QStringLiteral("%1!R%2C%3=%4")
                             .arg(sheet + 1)
                             .arg(row)
                             .arg(column)
                             .arg(book.sheetAt(sheet).displayText(row, column));
    return texts;
}

class BothWays : public FormTest {
protected:
    void TearDown() override
    {
        // The way of counting is set outside the fixture and outlasts the test, so it is put back
        // to one pass for whatever runs next in the process.
        statforms::f61::setCountWay(CountWay::OnePass);
        FormTest::TearDown();
    }
    // Returns texts and not the workbook, so that the results of two runs can be held side by
    // side.
    QStringList runCounting(CountWay way, const QDate& begin, const QDate& end)
    {
        statforms::f61::setCountWay(way);
        opened.clear();
        runShown([] { statforms::Otchet_VICh_F61(); }, begin, end);
        return sheetTexts(*shown);
    }
};

TEST_F(BothWays, OnePassGivesEveryCellTheStatementsGive)
{
    // The codes go in before the register, whose inserts look NOM7 up by KOD. In the other order
    // these codes would not be found and their diagnoses would get a null NOM7.
    seed(QString::fromUtf8(kMoreCodes));
    seed(registerSql(edgeRegister()));
    // A diagnosis row whose ICD-10 entry has no code, and one without an entry.
    seed("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH, DATA_DIAG) values (90001, 1, 129, "
         "'2020-01-01', '2024-05-01');"
         "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (90001, 7, 90001, 1, '3');"
         "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH, DATA_DIAG) values (90002, 2, 999, "
         "'2020-01-01', '2024-05-01');");
    // The same birth date can change its band between the two: one born on 2009-03-01 is 15 at the
    // year's end but still 14 on 2024-02-29. In the one-day period begin and end are also the same
    // date.
    const std::pair<QDate, QDate> periods[] = {{reports_test::kYearBegin, reports_test::kYearEnd},
                                               {QDate(2024, 2, 29), QDate(2024, 2, 29)}};
    for (const auto& [begin, end] : periods) {
        const QStringList byStatements = runCounting(CountWay::Statements, begin, end);
        const QStringList onePass = runCounting(CountWay::OnePass, begin, end);
        // Ends the test on a difference in length, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(onePass.size(), byStatements.size());
        // Counts the cells whose text after the first "=" is a whole number; an empty cell or a
        // caption does not convert. Two empty books would agree in every cell, so agreement alone
        // proves nothing.
        int counts = 0;
        for (qsizetype i = 0; i < onePass.size(); ++i) {
            EXPECT_EQ(onePass[i], byStatements[i]) << begin.toString(Qt::ISODate).toStdString();
            bool number = false;
            byStatements[i].section(QLatin1Char('='), 1).toInt(&number);
            counts += number ? 1 : 0;
        }
        // The register fills the sheets: the comparison is not one of empty cells.
        EXPECT_GT(counts, 300) << begin.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
}  // namespace f61_test
