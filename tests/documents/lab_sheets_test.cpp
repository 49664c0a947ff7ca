// The laboratory result sheets, filled from their templates and read back.

#include "support/data/data_module_fixture.h"

#include "documents/lab_sheets.h"
#include "platform/office/output_folder.h"
#include "platform/office/styles.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"
#include "settings/shared_settings.h"
#include "support/gui/gui_harness.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

using documents::SelectedStudy;

// Prints laboratory sheets from Excel templates and reads the written workbooks back cell by cell.
// SetUp inserts these rows and opens the patient and the list of methods; a test then adds
// results, prints through the fixture and checks fixed cell positions. The blood test has a set
// box for each indicator it knows, while the other form lists results row by row from row 18.
// Indicators 1 to 19 here serve the first form, 20 to 22 the second. The birth date is computed
// back from today, so the age stays 40 whenever the tests run.
const char* const kRows[] = {
    "insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, NOM_POL, UID) values "
    "(1, 'Иванов', 'Иван', 'Иванович', dateadd(-40 year to current_date), '5401234567890123', 'Эп-1')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (1, 'Общий анализ крови', 'OAK')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (2, 'Биохимический анализ крови', 'BAK')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA) values (1, 'Гемоглобин', 'г/л', '120-160')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA) values (2, 'Эритроциты', '10^12/л', '3,9-5,0')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME) values (6, 'СОЭ')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME) values (7, 'Гематокрит')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME) values (11, 'Примечание')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME) values (19, 'Длительность кровотечения')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA) values (20, 'АЛТ', 'Ед/л', 'до 40')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA) values (21, 'АСТ', 'Ед/л', 'до 40')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA) values (22, 'Билирубин', 'мкмоль/л', '3,4-20,5')",
};

// Patient 1, Иванов Иван Иванович, 40 today, with a 16-digit policy
// number; methods 1 (the general blood test) and 2. The sheets shown are
// read back from the files the office layer wrote.
class LabSheetsTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        for (const char* sql : kRows)
            exec(QString::fromUtf8(sql));
        InstitutionName = QStringLiteral("ГИБ №1");
        // Without a temporary folder there is nowhere to write the sheets, so the test stops here.
        ASSERT_TRUE(output_.isValid());
        office::setOutputFolder(output_.filePath("documents"));
        // Records the path instead of starting a spreadsheet program. The lambda holds this
        // fixture, so it must not outlive it.
        office::setOpener([this](const QString& path) { opened_ << path; });
        openWith(dm->IBQuery1, "nom", 1);
        // The list of methods has to be open before print() can locate a method in it.
        dm->IBQuery53.open();
    }

    void TearDown() override
    {
        // Both settings belong to the office layer and outlast the test. The opener in particular
        // would otherwise keep pointing at a destroyed fixture.
        office::setOutputFolder(QString());
        office::setOpener(nullptr);
        DataModuleTest::TearDown();
    }

    void addResult(int method, int indicator, const char* result, const char* date = "2024-03-10")
    {
        // A null pointer is stored as SQL null and "" as an empty string, so a test can tell the
        // two kinds of empty result apart. Date and result go in through one arg() call, which
        // keeps a percent sign in the first from being taken for a place to fill. The date is
        // written year first here, unlike in SelectedStudy.
        exec(QStringLiteral("insert into LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) "
                            "values (1, %1, %2, '%3', %4)")
                 .arg(method)
                 .arg(indicator)
                 .arg(QString::fromUtf8(date),
                      result ? QStringLiteral("'%1'").arg(QString::fromUtf8(result)) : QStringLiteral("null")));
    }

    // Prints with the builder of `method` and reads the one sheet shown,
    // answering the closing question.
    office::Worksheet& print(int method, const SelectedStudy& study, gui_test::ScriptedMessages& messages)
    {
        // The answer is queued before printing because the closing question comes up during the
        // print. A test that expects an earlier message must queue its answer before calling
        // print().
        messages.answer(ui::MsgResult::OK);
        // The builders get no method argument, so the current row of this dataset has to be the
        // wanted method.
        dm->IBQuery53.locate(QStringLiteral("N_LISSL"), {method});
        const QString folder = QDir::currentPath();  // the program folder, with the templates
        // Any method but 1 is printed with the result list.
        if (method == 1)
            documents::TO_Excel_Analiz01(folder + "/Анализ_01_Общ_ан_крови.xltx", dm->IBQuery1, study);
        else
            documents::TO_Excel_Analiz05(folder + "/Анализ_05.xltx", dm->IBQuery1, study);
        // Exactly one sheet may be shown per print. The list is cleared after reading, so a test
        // that prints in a loop counts from zero each time.
        EXPECT_EQ(opened_.size(), 1);
        book_ = office::Workbook::fromTemplate(opened_.value(0));
        opened_.clear();
        // The sheet belongs to book_, so the reference is good only until the next print replaces
        // the workbook.
        return book_->activeSheet();
    }

    bool ruled(office::Worksheet& sheet, int row, int column)
    {
        // Formats are looked up in the styles of the workbook read last, so the sheet must come
        // from that print.
        return book_->styles().hasThinBorders(sheet.formatAt(row, column));
    }

    // A date column chosen in the pivot, with the date as day.month.year.
    static SelectedStudy onDate(const char* date) { return {true, QString::fromUtf8(date)}; }

private:
    QTemporaryDir output_;
    QStringList opened_;
    std::unique_ptr<office::Workbook> book_;
};

TEST_F(LabSheetsTest, BloodTestPlacesTheResultsByIndicatorAsTypedAndTheHeader)
{
    addResult(1, 1, "141");
    addResult(1, 2, "5.2");
    addResult(1, 6, "12");
    addResult(1, 7, "40");
    addResult(1, 11, "без особенностей");
    addResult(1, 19, "2");
    // The same indicator as the first result, so a print that ignored the date could put 99 in the
    // box where 141 is expected.
    addResult(1, 1, "99", "2024-04-01");  // another date
    gui_test::ScriptedMessages messages;
    office::Worksheet& sheet = print(1, onDate("10.03.2024"), messages);

    EXPECT_EQ(sheet.displayText(2, 1), "ГИБ №1");
    EXPECT_EQ(sheet.displayText(9, 23), "10.03.2024");
    EXPECT_EQ(sheet.displayText(11, 9), "Иванов Иван Иванович");
    // The age is a number, but the policy number stays text: Excel keeps 15 significant digits and
    // would change the last of these 16.
    EXPECT_EQ(sheet.value(12, 9), QVariant(40.0));
    EXPECT_EQ(sheet.value(14, 8), QVariant(QStringLiteral("5401234567890123")));
    EXPECT_EQ(sheet.displayText(14, 33), "Эп-1");
    const struct {
        int row, column;
        const char* text;
    } placed[] = {{18, 20, "141"}, {20, 20, "5.2"}, {47, 20, "12"}, {55, 22, "без особенностей"}, {50, 26, "2"}};
    // The results are text exactly as typed, so "5.2" keeps its point and does not become a
    // number.
    for (const auto& cell : placed)
        EXPECT_EQ(sheet.value(cell.row, cell.column), QVariant(QString::fromUtf8(cell.text))) << cell.row;
    // Indicator 7 has no place on the form; the other indicators' boxes stay empty.
    for (int row = 18; row <= 55; ++row)
        EXPECT_NE(sheet.displayText(row, 20), "40") << row;
    EXPECT_FALSE(sheet.value(22, 20).isValid());
    EXPECT_EQ(sheet.displayText(5, 1), "АНАЛИЗ КРОВИ") << "the template's own text stays";
    // The closing question alone also shows that no error was reported on the way.
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
}

TEST_F(LabSheetsTest, ResultListWritesTheResultsThatAreNotEmptyAndClosesThreeRowsBelow)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> results;
        QStringList rows;  // "name|result|unit|norm" from row 18
    } cases[] = {
        {"three, one empty",
         {{20, "34"}, {21, nullptr}, {22, "5.2"}},
         {"АЛТ|34|Ед/л|до 40", "Билирубин|5.2|мкмоль/л|3,4-20,5"}},
        {"one", {{21, "29"}}, {"АСТ|29|Ед/л|до 40"}},
        {"all empty", {{20, ""}, {21, nullptr}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the results of the previous case are removed first.
        exec(QStringLiteral("delete from LAB_ISSL_BOL"));
        for (const auto& [indicator, result] : c.results)
            addResult(2, indicator, result);
        gui_test::ScriptedMessages messages;
        office::Worksheet& sheet = print(2, onDate("10.03.2024"), messages);

        EXPECT_EQ(sheet.displayText(8, 9), "Биохимический анализ крови");
        EXPECT_EQ(sheet.displayText(9, 22), "10.03.2024");
        EXPECT_EQ(sheet.displayText(14, 32), "Эп-1");
        QStringList rows;
        // Reading stops at the first empty name, so a skipped result must leave no gap: with the
        // middle one of three null, rows 18 and 19 are filled.
        for (int row = 18; !sheet.displayText(row, 1).isEmpty(); ++row)
            rows << QStringList{sheet.displayText(row, 1), sheet.value(row, 22).toString(), sheet.displayText(row, 32),
                                sheet.displayText(row, 40)}
                        .join('|');
        EXPECT_EQ(rows, c.rows);
        // The first free row: two results give 18 + 2 = 20, which puts the closing line in row 22,
        // three below the last result in row 19. With no result it is 18, and the closing line
        // stands in row 20.
        const int next = 18 + int(c.rows.size());
        EXPECT_EQ(sheet.displayText(next + 2, 1), "Дата выдачи _________");
        EXPECT_EQ(sheet.displayText(next + 2, 22), "Подпись __________");
        // The rows written are ruled, from row 17 when none was.
        EXPECT_TRUE(ruled(sheet, next - 1, 1));
        EXPECT_TRUE(ruled(sheet, next - 1, 40));
        EXPECT_FALSE(ruled(sheet, next + 2, 1));
    }
}

TEST_F(LabSheetsTest, AColumnThatIsNoDateGivesOnlyTheHeaderAfterSayingSo)
{
    // A result exists for the result list, so its empty first row comes from the refused column
    // and not from a lack of data.
    addResult(2, 20, "34");
    const struct {
        const char* name;
        int method;
        // The flag is false only for the empty pivot, which is passed over without a message even
        // though a date is given. With the flag true, an empty date brings up "Неверная дата".
        SelectedStudy study;
        QStringList messages;
    } cases[] = {
        {"blood test, indicator column", 1, {true, QString()}, {"Неверная дата", "Закрыть EXCEL?"}},
        {"result list, indicator column", 2, {true, QString()}, {"Неверная дата", "Закрыть EXCEL?"}},
        {"empty pivot", 2, {false, QStringLiteral("10.03.2024")}, {"Закрыть EXCEL?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui_test::ScriptedMessages messages;
        // Two messages need two answers: this one is for the wrong date, and print() adds the one
        // for the closing question.
        if (c.messages.size() > 1)
            messages.answer(ui::MsgResult::OK);
        office::Worksheet& sheet = print(c.method, c.study, messages);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(sheet.displayText(11, 9), "Иванов Иван Иванович");
        // The date has its own column on each form, 23 on the blood test and 22 on the list, and
        // stays blank although the patient's name is filled in.
        EXPECT_TRUE(sheet.displayText(9, c.method == 1 ? 23 : 22).isEmpty());
        // The first result's place: the haemoglobin box, or the first row of the list.
        EXPECT_TRUE(sheet.displayText(18, c.method == 1 ? 20 : 1).isEmpty());
    }
}

}  // namespace
