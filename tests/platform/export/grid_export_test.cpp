// The export of a grid into a workbook, read back from the file it shows.

#include "platform/export/grid_export.h"
#include "platform/office/output_folder.h"
#include "platform/office/workbook.h"
#include "platform/ui/db_grid.h"
#include "support/gui/gui_harness.h"
#include "support/gui/patient_form.h"

#include <QTemporaryDir>

namespace {

using ui_test::PatientForm;

// A grid over the patients, and the workbook files the export shows.
struct ExportForm : PatientForm {
    // The output folder and the opener are set for the whole process, so every form sets them up
    // here and its destructor resets them.
    ExportForm()
    {
        office::setOutputFolder(dir.filePath("documents"));
        office::setOpener([this](const QString& path) { opened << path; });
        grid = add<ui::TDBGridEh>("DBGridEh1");
        grid->setDataSource(&source);
    }
    ~ExportForm()
    {
        office::setOutputFolder(QString());
        // The opener captures this, so it must be removed before the form is gone.
        office::setOpener(nullptr);
    }
    // Exports, answers "Закрыть EXCEL?" and reads the shown workbook.
    office::Worksheet& exportGrid(ui::MsgResult answer = ui::MsgResult::OK)
    {
        // The answer is queued before the export starts, because TO_Exel asks its question before
        // it returns. Call this once per form: opened is not cleared, and its size must be 1.
        gui_test::ScriptedMessages messages;
        messages.answer(answer);
        TO_Exel(*grid);
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        EXPECT_EQ(opened.size(), 1);
        // value(0) gives an empty path instead of reading past the end when the export showed
        // nothing.
        book = office::Workbook::fromTemplate(opened.value(0));
        return book->activeSheet();
    }
    bool bold(office::Worksheet& sheet, int row, int column)
    {
        return book->styles().isBold(sheet.formatAt(row, column));
    }
    bool bordered(office::Worksheet& sheet, int row, int column)
    {
        return book->styles().hasThinBorders(sheet.formatAt(row, column));
    }

    QTemporaryDir dir;
    QStringList opened;
    ui::TDBGridEh* grid = nullptr;
    // Owns the sheet that exportGrid returns, so that reference lives as long as the form. bold
    // and bordered read the styles from here and need exportGrid to have run.
    std::unique_ptr<office::Workbook> book;
};

TEST(GridExport, TitlesAndWhatTheGridShowsInEveryRow)
{
    ExportForm f;
    f.grid->addColumn("FAM");
    f.grid->addColumn("VOZR");
    // Titles come from the column if it sets one, and shown texts pair with stored values by
    // position: "3" is shown as "иногородний".
    f.grid->addColumn("PR_LIVE").setTitle("Житель").setPickList({"города", "области", "неизвестно", "иногородний"},
                                                                {"0", "1", "2", "3"});
    f.grid->addColumn("KOL");
    office::Worksheet& sheet = f.exportGrid();

    const QStringList titles{"Фамилия", "Дата рождения", "Житель", "KOL"};
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(sheet.displayText(1, c + 1), titles[c]);
        EXPECT_TRUE(f.bold(sheet, 1, c + 1));
        EXPECT_TRUE(f.bordered(sheet, 1, c + 1));
    }
    EXPECT_EQ(sheet.displayText(2, 1), "Иванов");
    EXPECT_EQ(sheet.value(2, 2).toDate(), QDate(1980, 2, 1)) << "a shown date is a date in Excel";
    EXPECT_EQ(sheet.displayText(3, 3), "иногородний");
    EXPECT_EQ(sheet.value(3, 4).toDouble(), 1.25);
    EXPECT_EQ(sheet.displayText(4, 1), "Сидоров");
    EXPECT_TRUE(sheet.displayText(4, 3).isEmpty());
    EXPECT_TRUE(sheet.displayText(5, 1).isEmpty());
    EXPECT_TRUE(f.bordered(sheet, 4, 4));
    EXPECT_FALSE(f.bold(sheet, 2, 1));
    // Row 1 holds the titles and rows 2 to 4 the three records, so row 5 is the first one outside
    // the frame.
    EXPECT_FALSE(f.bordered(sheet, 5, 1));

    EXPECT_EQ(f.patients.recNo(), 3) << "the dataset stands on its last record";
    EXPECT_FALSE(ExcelApp) << "OK released the workbook";
    EXPECT_FALSE(ExcelBook);
}

TEST(GridExport, HiddenColumnStaysEmptyAndHiddenFieldKeepsItsTitleOnly)
{
    ExportForm f;
    // Hides the field in the dataset, while the column over it stays visible; FAM below is the
    // opposite case, a hidden column over a visible field.
    f.patients.fieldByName("VIB").visible = false;
    f.grid->addColumn("NOM");
    f.grid->addColumn("FAM").setVisible(false);
    f.grid->addColumn("VIB");
    office::Worksheet& sheet = f.exportGrid();
    EXPECT_EQ(sheet.displayText(1, 1), "NOM");
    EXPECT_EQ(sheet.displayText(2, 1), "1");
    EXPECT_TRUE(sheet.displayText(1, 2).isEmpty());
    EXPECT_TRUE(sheet.displayText(2, 2).isEmpty());
    // The hidden column still takes up its place, so VIB lands in column 3 and not in column 2.
    EXPECT_EQ(sheet.displayText(1, 3), "VIB");
    EXPECT_TRUE(sheet.displayText(2, 3).isEmpty());
    EXPECT_TRUE(f.bordered(sheet, 1, 2)) << "the title row is framed across every column";
}

TEST(GridExport, EmptyDatasetGivesTheTitleRowOnly)
{
    ExportForm f;
    f.patients.close();
    // The query is rewritten while the dataset is closed and takes effect at open().
    f.patients.sql().last() = "and NOM < 0";
    f.patients.sql().first() = "select * from PATIENT where 1=1";
    f.patients.open();
    f.grid->addColumn("FAM");
    f.grid->addColumn("VOZR");
    office::Worksheet& sheet = f.exportGrid();
    EXPECT_EQ(sheet.displayText(1, 1), "Фамилия");
    EXPECT_TRUE(sheet.displayText(2, 1).isEmpty());
    EXPECT_TRUE(f.bordered(sheet, 2, 2)) << "the data border spans rows 1 and 2";
    EXPECT_FALSE(f.bordered(sheet, 3, 1));
}

TEST(GridExport, ClosingTheQuestionOtherwiseKeepsExcel)
{
    ExportForm f;
    f.grid->addColumn("FAM");
    f.exportGrid(ui::MsgResult::Closed);
    EXPECT_TRUE(ExcelApp);
    EXPECT_TRUE(ExcelBook);
    // Nothing released the globals after this answer, and they outlive the test, so it quits and
    // empties them itself.
    ExcelApp.Quit();
    ExcelApp = office::ExcelApplication();
    ExcelBook = office::ExcelWorkbook();
}

}  // namespace
