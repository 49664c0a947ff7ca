// Sheets 1 and 2 of form 61: the patients by stage, read back.

#include "f61_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "platform/office/workbook.h"
#include "statforms/f61_form.h"
#include "statforms/statistical_module.h"
#include "support/gui/gui_harness.h"

namespace f61_test {
namespace {

// Birth dates on the edges of the age bands at the period's end
// 2024-12-31, in full years: 8 years on 2016-12-31, 15 on 2009-12-31, 18 on
// 2006-12-31; a day later the child is a year younger.
const char* const kEight = "2016-12-31";
const char* const kSevenAndDays = "2017-01-01";
const char* const kFifteen = "2009-12-31";
const char* const kFourteenAndDays = "2010-01-01";
const char* const kEighteen = "2006-12-31";
const char* const kSeventeenAndDays = "2007-01-01";

Diagnosis hiv(const char* registered, const char* stageText, const char* code = "B20.3")
{
    return {.code = code, .registered = registered, .signs = {stage(stageText)}};
}

// Every patient has an HIV diagnosis of code B20.3 unless said otherwise.
const std::vector<Patient> kStages = {
    {.nom = 1, .residence = "0", .diagnoses = {hiv("2020-05-01", "3")}},
    // Registered in the period; exactly 8 years old.
    {.nom = 2, .sex = "Ж", .birth = kEight, .diagnoses = {hiv("2024-03-01", "4А")}},
    // Registered on the period's last day; a day short of 8 years.
    {.nom = 3, .sex = "м", .birth = kSevenAndDays, .residence = "0", .diagnoses = {hiv("2024-12-31", "4А")}},
    // Exactly 15, died of HIV in the period.
    {.nom = 4,
     .sex = "Ж",
     .birth = kFifteen,
     .residence = "0",
     .died = "2024-06-01",
     .cause = 1,
     .diagnoses = {hiv("2019-01-01", "4Б")}},
    // Exactly 18: in no band; the stage sign has no text.
    {.nom = 5, .birth = kEighteen, .diagnoses = {hiv("2018-01-01", nullptr)}},
    // Died before the period.
    {.nom = 6, .residence = "0", .died = "2023-05-01", .cause = 1, .diagnoses = {hiv("2016-01-01", "3")}},
    // No stage sign at all.
    {.nom = 7,
     .sex = "Ж",
     .residence = "0",
     .diagnoses = {{.code = "Z21", .registered = "2015-01-01", .signs = {{9, "кандидоз"}}}}},
    // Removed on the period's first day, and on the day after.
    {.nom = 8, .removed = "2024-01-01", .diagnoses = {hiv("2016-01-01", "3")}},
    {.nom = 9, .sex = "Ж", .removed = "2024-01-02", .diagnoses = {hiv("2016-01-01", "3")}},
    // Two HIV diagnoses of two stages.
    {.nom = 10,
     .birth = kFourteenAndDays,
     .residence = "0",
     .diagnoses = {hiv("2017-01-01", "3"), hiv("2017-01-01", "4Б", "B23")}},
    // Died of HIV after the period.
    {.nom = 11, .birth = kSeventeenAndDays, .died = "2025-01-10", .cause = 1, .diagnoses = {hiv("2012-01-01", "4Б")}},
    // Died of HIV on the period's last day.
    {.nom = 12, .sex = "Ж", .died = "2024-12-31", .cause = 1, .diagnoses = {hiv("2010-01-01", "4Б")}},
    // Died in the period of causes coded "01", "013" and "н/д".
    {.nom = 13, .residence = "0", .died = "2024-08-01", .cause = 2, .diagnoses = {hiv("2014-01-01", "4А")}},
    {.nom = 15, .residence = "0", .died = "2024-04-01", .cause = 3, .diagnoses = {hiv("2020-01-01", "3")}},
    {.nom = 16, .sex = "Ж", .died = "2024-05-01", .cause = 4, .diagnoses = {hiv("2020-01-01", "3")}},
    // A stage on a diagnosis that is not HIV.
    {.nom = 14, .sex = "Ж", .residence = "0", .diagnoses = {hiv("2020-01-01", "3", "B18.2")}},
};

const QString kMen = QStringLiteral("     в т.ч. мужчины");
const QString kCity = QStringLiteral("     в т.ч. жители города");

class StageSheets : public FormTest {};

// Columns 2 to 15: on the register in the period, registered in it, died in it.
TEST_F(StageSheets, Sheet1CountsEachStageByGroupAndAgeWithItsMenAndTheTotals)
{
    const office::Worksheet& sheet = run(kStages).sheetAt(0);
    const std::vector<QStringList> rows = {
        {"3", "1", "5", "", "1", "", "", "", "", "", "2", "", "", ""},
        {kMen, "2", "3", "", "1", "", "", "", "", "", "1", "", "", ""},
        // The stage "4А" named twice in the book is one row.
        {"4А", "3", "2", "", "1", "", "2", "1", "1", "", "1", "", "", ""},
        {kMen, "4", "1", "", "", "", "1", "1", "", "", "1", "", "", ""},
        {"4Б", "5", "4", "", "1", "2", "", "", "", "", "2", "", "", "1"},
        {kMen, "6", "2", "", "1", "1", "", "", "", "", "", "", "", ""},
        {"Стадия не установлена", "7", "1", "", "", "", "", "", "", "", "", "", "", ""},
        {"Всего", "8", "12", "", "3", "2", "2", "1", "1", "", "5", "", "", "1"},
        {kMen, "9", "7", "", "2", "1", "1", "1", "", "", "2", "", "", ""},
        {kCity, "10", "6", "", "1", "1", "1", "1", "", "", "3", "", "", "1"},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cells(sheet, 9 + int(i), 2, 15), rows[i]) << "row " << 9 + i;
    EXPECT_TRUE(cells(sheet, 19, 2, 15).join(QString()).isEmpty());
    expectFramed(sheet, 9, 18, 15);
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Columns 2 to 11: died of HIV in the period, on the register and alive at its end.
TEST_F(StageSheets, Sheet2CountsTheDeathsFromHivAndThoseOnTheRegisterAtTheEnd)
{
    const office::Worksheet& sheet = run(kStages).sheetAt(1);
    const std::vector<QStringList> rows = {
        {"3", "1", "", "", "", "", "2", "", "1", ""},
        {kMen, "2", "", "", "", "", "2", "", "1", ""},
        {"4А", "3", "", "", "", "", "2", "1", "1", ""},
        {kMen, "4", "", "", "", "", "1", "1", "", ""},
        // The patient of 15 who died in June is not on the register at the
        // end; the one who died on the last day still is.
        {"4Б", "5", "2", "", "", "1", "3", "", "1", "1"},
        {kMen, "6", "", "", "", "", "2", "", "1", "1"},
        {"Стадия не установлена", "7", "", "", "", "", "1", "", "", ""},
        {"Всего", "8", "2", "", "", "1", "8", "1", "3", "1"},
        {kMen, "9", "", "", "", "", "6", "1", "2", "1"},
        {kCity, "10", "1", "", "", "1", "4", "1", "1", ""},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cells(sheet, 9 + int(i), 2, 11), rows[i]) << "row " << 9 + i;
    // A stage named by a digit is a caption like the others: a text.
    EXPECT_EQ(sheet.value(9, 2).typeId(), QMetaType::QString);
    expectFramed(sheet, 9, 18, 11);
    // Every card with an HIV diagnosis, once, whatever its dates.
    EXPECT_EQ(cells(sheet, 20, 2, 3), (QStringList{"Всего зарегистрировано лиц", "15"}));
    EXPECT_EQ(cells(sheet, 19, 2, 3), (QStringList{"", ""}));
}

TEST_F(StageSheets, TwoRunsGiveTheSameTotals)
{
    seed(registerSql(kStages));
    for (int run = 0; run < 2; ++run) {
        opened.clear();
        runShown([] { statforms::Otchet_VICh_F61(); }, reports_test::kYearBegin, reports_test::kYearEnd);
        EXPECT_EQ(cells(shown->sheetAt(0), 16, 2, 4), (QStringList{"Всего", "8", "12"})) << "run " << run;
        EXPECT_EQ(cells(shown->sheetAt(1), 16, 2, 8), (QStringList{"Всего", "8", "2", "", "", "1", "8"}))
            << "run " << run;
    }
}

// Without a stage the book allows for HIV, sheets 1 and 2 stay as the
// template has them, each after "Нет данных.", and the other sheets are filled.
TEST_F(StageSheets, AnEmptyStageListLeavesOnlyTheStageSheetsUnfilled)
{
    seed("delete from DIAG7_PRIZ where N_PRDIAG=7");
    seed(registerSql(kStages));
    gui_test::ScriptedModals modals;
    modals.answer(period(reports_test::kYearBegin, reports_test::kYearEnd));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    messages.answer(ui::MsgResult::OK);
    messages.answer(ui::MsgResult::OK);
    statforms::Otchet_VICh_F61();
    EXPECT_EQ(messages.texts(), (QStringList{"Нет данных.", "Нет данных.", "Закрыть EXCEL?"}));
    EXPECT_EQ(shownSheet().displayText(8, 2), "1");
    for (int sheet = 0; sheet < 2; ++sheet)
        EXPECT_TRUE(cells(shown->sheetAt(sheet), 9, 2, 15).join(QString()).isEmpty()) << "sheet " << sheet + 1;
    // B20.3 on the register as in sheet 1's first group: the card removed on
    // the period's second day, which has no registration date, is in.
    EXPECT_EQ(shown->sheetAt(2).displayText(21, 5), "11");
}

TEST_F(StageSheets, LeavingThePeriodDialogBuildsNothingAndEndsTheTransaction)
{
    seed(registerSql(kStages));
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    statforms::Otchet_VICh_F61();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace f61_test
