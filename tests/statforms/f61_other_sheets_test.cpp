// Sheets 3 to 6 of form 61, read back.

#include "f61_fixture.h"

#include "platform/office/workbook.h"

#include <map>

namespace f61_test {
namespace {

const Sign kSomeStage = stage("3");

Diagnosis hivSince(const char* registered, const char* diagnosed = nullptr)
{
    return {.code = "B20.3", .registered = registered, .diagnosed = diagnosed, .signs = {kSomeStage}};
}

class OtherSheets : public FormTest {
protected:
    // Every cell of the block: the expected texts by (row, column), empty elsewhere.
    static void expectBlock(const office::Worksheet& sheet, int top, int bottom, int first, int last,
                            const std::map<std::pair<int, int>, const char*>& expected)
    {
        for (int r = top; r <= bottom; ++r)
            for (int c = first; c <= last; ++c) {
                const auto found = expected.find({r, c});
                EXPECT_EQ(sheet.displayText(r, c), QString::fromUtf8(found == expected.end() ? "" : found->second))
                    << "row " << r << ", column " << c;
            }
    }
};

// Columns 5 to 8 the patients on the register, 9 to 12 those diagnosed in
// the period; a patient born on 2016-12-31 is 8, one born on 2010-01-01 is 14.
TEST_F(OtherSheets, Sheet3CountsByCodeAndManifestation)
{
    const std::vector<Patient> patients = {
        // Tuberculosis on a diagnosis of stage 4А: row 13, not row 14.
        {.nom = 1, .diagnoses = {{"B20.0", "2020-01-01", "2024-02-01", {{9, "туберкулеза"}, stage("4А")}}}},
        {.nom = 2,
         .birth = "2016-12-31",
         .diagnoses = {{"B20.0", "2019-01-01", "2019-01-01", {{9, "туберкулеза"}, stage("4Б")}}}},
        // The caption is compared character for character.
        {.nom = 3, .diagnoses = {{"B20.0", "2018-01-01", "2018-01-01", {{9, "Туберкулеза"}, stage("5")}}}},
        // A diagnosis without any sign is not counted.
        {.nom = 4, .diagnoses = {{"B20.5", "2018-01-01", "2024-05-01", {}}}},
        // B20.91 is of the category B20, row 12, and starts with B20.9, row 37.
        {.nom = 5, .diagnoses = {{"B20.91", "2018-01-01", "2024-06-01", {kSomeStage}}}},
        {.nom = 6, .birth = "2010-01-01", .diagnoses = {{"B21.0", "2015-01-01", "2015-01-01", {kSomeStage}}}},
        {.nom = 7,
         .died = "2024-03-01",
         .diagnoses = {{"B23.2", "2024-02-01", "2024-02-01", {{9, "с неуточнен. гемат./иммун. наруш."}}}}},
        // Removed before the period and not registered again: not on the
        // register, but diagnosed in the period.
        {.nom = 8,
         .removed = "2023-06-01",
         .cardRegistered = "2016-01-01",
         .diagnoses = {hivSince("2016-01-01", "2024-03-01")}},
        {.nom = 9, .died = "2023-01-01", .diagnoses = {hivSince("2016-01-01", "2024-03-01")}},
        // Tuberculosis with a late stage registered only after the period:
        // diagnosed in the period, not on the register.
        {.nom = 10,
         .diagnoses = {{"B20.0", "2024-04-01", "2024-04-01", {{9, "туберкулеза"}}},
                       {"B23", "2025-01-01", nullptr, {stage("4В")}}}},
    };
    const office::Worksheet& sheet = run(patients).sheetAt(2);
    expectBlock(sheet, 12, 51, 5, 12,
                {
                    {{12, 5}, "5"}, {{12, 7}, "1"}, {{12, 9}, "4"},  // B20
                    {{13, 5}, "4"}, {{13, 7}, "1"}, {{13, 9}, "2"},  // B20.0
                    {{14, 5}, "1"}, {{14, 7}, "1"}, {{14, 9}, "1"},  // B20.0 tuberculosis
                    {{21, 9}, "1"},                                  // B20.3
                    {{37, 5}, "1"}, {{37, 9}, "1"},                  // B20.9
                    {{38, 5}, "1"}, {{38, 7}, "1"},                  // B21
                    {{39, 5}, "1"}, {{39, 7}, "1"},                  // B21.0
                    {{50, 5}, "1"}, {{50, 9}, "1"},                  // B23
                    {{51, 5}, "1"}, {{51, 9}, "1"},                  // B23.2 with its manifestation
                });
    EXPECT_EQ(sheet.displayText(14, 4), "B20.0");
}

// Columns 4 to 7; row 17 the deaths among the patients of row 12, row 18
// the pair of features 2 and 6.
TEST_F(OtherSheets, Sheet4CountsThePatientsSeenInThePeriodByTheirCases)
{
    const Diagnosis withoutSigns = {.code = "B20.3", .registered = "2015-01-01"};
    const std::vector<Patient> patients = {
        {.nom = 1, .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2024-02-01", 2}}},
        {.nom = 2, .diagnoses = {withoutSigns}, .visits = {{"2024-02-01", 2}, {"2024-03-01", 2}}},
        // Features 2 and 3 on one case, or on two.
        {.nom = 3, .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2024-04-01", 1, {2, 3}}}},
        {.nom = 4, .diagnoses = {withoutSigns}, .visits = {{"2024-04-01", 1, {2}}, {"2024-05-01", 1, {3}}}},
        {.nom = 5, .died = "2023-01-01", .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2024-04-01", 1, {2}}}},
        {.nom = 6,
         .birth = "2017-01-01",
         .died = "2024-07-01",
         .diagnoses = {hivSince("2015-01-01")},
         .visits = {{"2024-04-01", 1, {2}}, {"2024-05-01", 1, {6}}}},
        {.nom = 7, .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2024-04-01", 1, {1}}}},
        {.nom = 8, .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2023-12-31", 1, {2}}}},
        {.nom = 9,
         .diagnoses = {{"B20.3", "2015-01-01", nullptr, {kSomeStage}, 5}},
         .visits = {{"2024-04-01", 1, {2}}}},
        {.nom = 10, .removed = "2024-01-01", .diagnoses = {hivSince("2015-01-01")}, .visits = {{"2024-04-01"}}},
    };
    const office::Worksheet& sheet = run(patients).sheetAt(3);
    expectBlock(sheet, 8, 24, 4, 7,
                {
                    {{8, 4}, "7"},
                    {{8, 5}, "1"},
                    {{9, 4}, "1"},
                    {{10, 4}, "1"},
                    {{11, 4}, "5"},
                    {{11, 5}, "1"},
                    {{12, 4}, "4"},
                    {{12, 5}, "1"},
                    {{13, 4}, "1"},
                    {{14, 4}, "2"},
                    {{17, 4}, "1"},
                    {{17, 5}, "1"},
                    {{18, 4}, "1"},
                    {{18, 5}, "1"},
                    {{22, 4}, "2"},
                });
}

TEST_F(OtherSheets, Sheet5CountsAidsAndTheCoinfectionsWhoseDiagnosesHaveSigns)
{
    const Sign aids{10, "СПИД"};
    const Diagnosis hiv = hivSince("2015-01-01");
    const auto with = [](const char* code, const char* diagnosed, std::vector<Sign> signs = {{1, "умеренная"}}) {
        return Diagnosis{.code = code, .diagnosed = diagnosed, .signs = std::move(signs)};
    };
    const std::vector<Patient> patients = {
        {.nom = 1, .diagnoses = {{"B20.3", "2015-01-01", "2016-01-01", {aids}}}},
        {.nom = 2, .removed = "2023-06-01", .diagnoses = {{"B23.2", "2024-05-01", "2024-05-01", {aids}}}},
        // B24 lies after "B23.8".
        {.nom = 3, .diagnoses = {{"B24", "2015-01-01", "2015-01-01", {aids}}}},
        {.nom = 4, .removed = "2022-01-01", .died = "2024-03-01", .diagnoses = {hivSince("2015-01-01")}},
        {.nom = 5,
         .removed = "2022-01-01",
         .died = "2024-03-01",
         .diagnoses = {{"B20.3", "2015-01-01", nullptr, {aids}}}},
        {.nom = 11, .diagnoses = {hiv, with("B18.2", "2020-01-01", {})}},
        {.nom = 12, .diagnoses = {hiv, with("B18.2", "2020-01-01")}},
        {.nom = 13,
         .diagnoses = {{"Z21", "2016-01-01", nullptr, {{9, "лимфаденопатия"}}}, with("B17.1", "2024-02-01")}},
        {.nom = 14,
         .removed = "2023-01-01",
         .died = "2024-09-01",
         .diagnoses = {hivSince("2024-06-01"), with("B18.1", "2024-03-01")}},
        {.nom = 21, .diagnoses = {hiv, with("A51", "2020-01-01")}},
        // "A63.9" and "A63.0" belong to A63, the last category of row 20;
        // "A63.0" is also counted on its own row.
        {.nom = 22, .diagnoses = {hiv, with("A63.9", "2021-01-01")}},
        {.nom = 23, .diagnoses = {hiv, with("A63.0", "2022-01-01")}},
        {.nom = 24, .diagnoses = {hivSince("2024-04-01"), with("A60", "2024-04-01")}},
        {.nom = 25, .diagnoses = {hiv, with("A54.9", "2024-04-01", {})}},
    };
    const office::Worksheet& sheet = run(patients).sheetAt(4);
    expectBlock(sheet, 3, 21, 3, 3,
                {
                    {{3, 3}, "8"},
                    {{4, 3}, "1"},
                    {{5, 3}, "1"},
                    {{6, 3}, "1"},
                    {{8, 3}, "2"},
                    {{9, 3}, "2"},
                    {{10, 3}, "1"},
                    {{11, 3}, "2"},
                    {{12, 3}, "1"},
                    {{14, 3}, "4"},
                    {{15, 3}, "1"},
                    {{19, 3}, "1"},
                    {{20, 3}, "3"},
                    {{21, 3}, "1"},
                });
    // Rows 7 and 13 head their sections.
    EXPECT_FALSE(sheet.displayText(7, 1).isEmpty());
    EXPECT_FALSE(sheet.displayText(13, 1).isEmpty());
}

// One rule for "on the register in the period" on sheets 1, 3 and 5: a card
// removed before the period counts only when registered again (a later
// DAT_POST_UCH of the card) before the period's end.
TEST_F(OtherSheets, OnTheRegisterInThePeriodIsOneRuleThatCountsReturns)
{
    // HIV registered in the period and an infection diagnosed in it, on each card.
    const std::vector<Diagnosis> hivAndSyphilis = {
        hivSince("2024-03-01", "2024-03-01"), {.code = "A51", .diagnosed = "2024-04-01", .signs = {{1, "умеренная"}}}};
    const std::vector<Patient> patients = {
        // Removed years ago and not registered again.
        {.nom = 1, .removed = "2020-01-01", .cardRegistered = "2016-01-01", .diagnoses = hivAndSyphilis},
        // Removed, and back on the register before the period.
        {.nom = 2, .removed = "2020-01-01", .cardRegistered = "2023-05-01", .diagnoses = hivAndSyphilis},
        // Back on the register in the period.
        {.nom = 3, .sex = "Ж", .removed = "2021-01-01", .cardRegistered = "2024-02-01", .diagnoses = hivAndSyphilis},
        // Back only after the period.
        {.nom = 4, .removed = "2020-01-01", .cardRegistered = "2025-02-01", .diagnoses = hivAndSyphilis},
    };
    office::Workbook& book = run(patients);
    // Sheet 1, stage "3": on the register in the period, and put on it in the period.
    EXPECT_EQ(cells(book.sheetAt(0), 9, 2, 15),
              (QStringList{"3", "1", "2", "", "", "", "2", "", "", "", "", "", "", ""}));
    // Sheet 3, B20 and B20.3: on the register, and diagnosed in the period.
    for (int row : {12, 21})
        EXPECT_EQ(cells(book.sheetAt(2), row, 5, 9), (QStringList{"2", "", "", "", "4"})) << "row " << row;
    // Sheet 5: HIV with an infection (rows 14 and 15), HIV and the infection in the period (row 21).
    for (int row : {14, 15, 21})
        EXPECT_EQ(book.sheetAt(4).displayText(row, 3), "2") << "row " << row;
}

// Column 3 up to the period's end, column 4 the period.
TEST_F(OtherSheets, Sheet6CountsUpToTheEndAndInThePeriod)
{
    const auto hiv = [](const char* diagnosed, const char* registered = "2010-01-01") {
        return Diagnosis{.code = "B20.3", .registered = registered, .diagnosed = diagnosed};
    };
    const std::vector<Patient> patients = {
        // The residence not filled in: no foreign citizen.
        {.nom = 1, .residence = nullptr, .diagnoses = {hiv("2010-01-01")}},
        // A foreign citizen of another region, and a citizen of another region.
        {.nom = 2, .residence = "4", .region = 2, .diagnoses = {hiv("2024-03-01", "2024-03-01")}},
        // B24.1 is an HIV code: a subcode of B24, the last HIV category.
        {.nom = 3,
         .region = 2,
         .diagnoses = {{.code = "B24.1", .registered = "2024-05-01", .diagnosed = "2024-05-01"}}},
        {.nom = 4, .died = "2024-06-01", .cause = 1, .state = "2", .diagnoses = {hiv("2012-01-01")}},
        // A death from HIV without the register state "умер".
        {.nom = 5, .died = "2023-02-01", .cause = 1, .state = "1", .diagnoses = {hiv(nullptr)}},
        {.nom = 6, .diagnoses = {hiv("2015-01-01"), {.code = "B18.1", .diagnosed = "2024-02-01"}}},
        {.nom = 7,
         .removed = "2024-06-01",
         .diagnoses = {hiv("2016-01-01"), {.code = "B18.2", .diagnosed = "2019-01-01"}}},
        {.nom = 8, .diagnoses = {hiv("2025-02-01", "2025-02-01")}},
    };
    const office::Worksheet& sheet = run(patients).sheetAt(5);
    expectBlock(sheet, 3, 12, 3, 4,
                {
                    {{3, 3}, "6"},
                    {{3, 4}, "2"},
                    {{4, 3}, "5"},
                    {{4, 4}, "1"},
                    {{5, 3}, "4"},
                    {{6, 3}, "1"},
                    {{6, 4}, "1"},
                    {{7, 3}, "2"},
                    {{7, 4}, "1"},
                    {{8, 3}, "2"},
                    {{8, 4}, "2"},
                    {{9, 3}, "1"},
                    {{9, 4}, "1"},
                    {{10, 3}, "1"},
                    {{10, 4}, "1"},
                    {{11, 3}, "1"},
                    {{12, 3}, "2"},
                    {{12, 4}, "1"},
                });
}

}  // namespace
}  // namespace f61_test
