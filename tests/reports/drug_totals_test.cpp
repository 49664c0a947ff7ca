// The totals by benefit kind, read back from the workbook they show.

#include "report_fixture.h"

#include "platform/office/package.h"
#include "reports/drug_totals.h"

namespace reports_test {
namespace {

// Runs reports::Otchet_Itog on the seeded drug register and compares the cells, borders, column
// widths and page setup of the workbook it shows. SetUp seeds the register for each test, which
// then answers the period question, runs the report with "0" or "1" and reads back the sheet. Two
// of the tests go through runShown; the one for an empty period scripts the dialog and the message
// itself, as there is no sheet to read.
class DrugTotals : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kDrugRegister);
    }
};

TEST_F(DrugTotals, EveryKindHasItsPairOfColumnsOverTheSameReleaseForms)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet_Itog("0"); }, kYearBegin, kYearEnd);
    const QStringList heading{"№ п/п",
                              "Наименование медикаментов",
                              "Федеральная льгота",
                              "Сумма",
                              "Региональная льгота",
                              "Сумма",
                              "Отказ от льготы",
                              "Сумма"};
    EXPECT_EQ(sheet.displayText(1, 1), "Итоговый отчет по категориям льгот за период с 01.01.2024 по 31.12.2024");
    EXPECT_EQ(rowTexts(sheet, 3, 8), heading);
    // A form of one kind only leaves the other kinds' cells empty and out
    // of their totals; each kind's numbers restart at row 4; money shows
    // its kopecks.
    EXPECT_EQ(rowTexts(sheet, 4, 8),
              (QStringList{"1", "Ламивудин табл. 150 мг № 60", "4", "3922,00", "2", "1961,00", "", ""}));
    EXPECT_EQ(rowTexts(sheet, 5, 8), (QStringList{"2", "Тенофовир табл. 300 мг № 30", "6", "7500,00", "", "", "", ""}));
    EXPECT_EQ(rowTexts(sheet, 6, 8), (QStringList{"3", "Тенофовир табл. 300 мг № 90", "1", "3600,00", "", "", "", ""}));
    // Each total adds up its own column: 4 + 6 + 1 = 11 and 3922,00 + 7500,00 + 3600,00 =
    // 15022,00. A kind without rows still gets its zeros here, though its cells above stay empty.
    EXPECT_EQ(rowTexts(sheet, 7, 8), (QStringList{"", "Итого", "11", "15022,00", "2", "1961,00", "0", "0,00"}));
    EXPECT_EQ(rowTexts(sheet, 8, 8), QStringList(8));

    const office::StyleSheet& styles = shown->styles();
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(3, 1)));
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(7, 8)));
    // The frame ends with the total row and the eighth column, so the cells just past it have no
    // borders.
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(8, 1)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(3, 9)));
    EXPECT_EQ(sheet.columnWidth(1), 7);
    EXPECT_GT(sheet.columnWidth(2), 20) << "the columns are fitted to the names";
    // Printed one page wide, as many pages down as the rows need.
    const QString xml = QString::fromUtf8(office::Package::load(opened.value(0)).part("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("fitToWidth=\"1\" fitToHeight=\"0\""))) << xml.toStdString();
    EXPECT_FALSE(dm->IBQuery99.active());
    EXPECT_FALSE(dm->IBQuery4.active());
}

TEST_F(DrugTotals, RecommendationsCountWhenCurrentInThePeriod)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet_Itog("1"); }, kYearBegin, kYearEnd);
    // With "1" the same forms get other sums, 7 at 980,50 making 6863,50. The form of 90 tablets
    // has no row in this run, which moves the total up to row 6.
    EXPECT_EQ(rowTexts(sheet, 4, 6), (QStringList{"1", "Ламивудин табл. 150 мг № 60", "7", "6863,50", "", ""}));
    EXPECT_EQ(rowTexts(sheet, 5, 6), (QStringList{"2", "Тенофовир табл. 300 мг № 30", "3", "3750,00", "", ""}));
    EXPECT_EQ(rowTexts(sheet, 6, 6), (QStringList{"", "Итого", "10", "10613,50", "0", "0,00"}));
}

TEST_F(DrugTotals, APeriodWithoutSheetsHasNoData)
{
    gui_test::ScriptedModals modals;
    modals.answer(period(QDate(2030, 1, 1), QDate(2030, 12, 31)));
    // Both answers are queued before the call, since the dialog and the message come up while the
    // report runs.
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::Otchet_Itog("0");
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dm->IBQuery99.active());
}

}  // namespace
}  // namespace reports_test
