/*
 * Drives the Excel automation objects the way report code does, then checks the workbook that ends
 * up on disk. In most tests the fixture starts an application object, the test opens the sample
 * template or an empty workbook and acts on the active sheet or selection, and the result is saved
 * to out.xlsx and read back through Workbook. The expectations therefore cover the written file
 * and not just the state in memory. Where a result depends on fonts, the expected sizes are
 * measured at run time. The last tests cover showing a report to the user and failing on bad
 * templates.
 */
#include "office_fixture.h"

#include "platform/office/excel.h"
#include "platform/office/office_error.h"
#include "platform/office/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <memory>

namespace {

using office::Area;
using office::OfficeError;
using office::Workbook;

// A font's sizes as a sheet counts them, at 96 dots per inch: a line's
// height in points, a text's width and the widest digit in pixels.
struct FontSizes {
    // 3780 dots per metre is 96 dots per inch (96 / 0.0254 is about 3779.5), so a line spacing in
    // pixels times 72/96 = 0.75 gives points. Digit widths are rounded to whole pixels before the
    // widest is taken, because column widths are counted in that unit.
    FontSizes(const QString& family, double points) : device(1, 1, QImage::Format_ARGB32)
    {
        device.setDotsPerMeterX(3780);
        device.setDotsPerMeterY(3780);
        QFont font(family);
        font.setPointSizeF(points);
        metrics = std::make_unique<QFontMetricsF>(font, &device);
        line = metrics->lineSpacing() * 0.75;
        for (char c = '0'; c <= '9'; ++c)
            digit = std::max(digit, std::round(metrics->horizontalAdvance(QLatin1Char(c))));
    }
    double width(const QString& text) const { return metrics->horizontalAdvance(text); }

    QImage device;
    // Held by pointer because QFontMetricsF has no default constructor and can only be built once
    // the device's resolution is set.
    std::unique_ptr<QFontMetricsF> metrics;
    double line = 0;
    double digit = 0;
};

class ExcelTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        ExcelApp = office::ExcelApplication::Create();
        ExcelApp.Application().EnableEvents = false;
        ExcelApp.Application().DisplayAlerts = false;
    }
    void TearDown() override
    {
        // Both handles are replaced by empty ones before the base fixture is torn down, so the
        // next test cannot reach this test's application or workbook through them.
        ExcelApp = office::ExcelApplication();
        ExcelBook = office::ExcelWorkbook();
        OfficeTest::TearDown();
    }
    // The tests lean on what this template holds: a title merged over A1:D1, row 4 set to 25.5
    // points, D5 formatted as Text, =B5*2 in C5 and a total row below. Changing the template
    // changes their expected values.
    void openReport() { ExcelBook = ExcelApp.WorkBooks.Add(templatePath(QStringLiteral("Образец отчёта.xltx"))); }
    // Saves the active workbook and reads the file back.
    std::unique_ptr<Workbook> saveAndReopen()
    {
        // The name is the same on every call, and some tests open out.xlsx again by this path to
        // look at its raw XML.
        const QString file = path(QStringLiteral("out.xlsx"));
        ExcelApp.ActiveWorkbook().SaveAs(file);
        return Workbook::fromTemplate(file);
    }
};

TEST_F(ExcelTest, TemplateBecomesAWorkbookThatKeepsWhatTheTemplateHas)
{
    openReport();
    ExcelApp.Cells(2, 1) = "за период с 01.01.2010 по 31.12.2010";
    auto book = saveAndReopen();
    const QString file = path(QStringLiteral("out.xlsx"));

    // The main part has to be declared as a sheet and no longer as a template: Excel refuses an
    // .xlsx file whose content type still says template.
    const QString types = partText(file, QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(types.contains(QStringLiteral("spreadsheetml.sheet.main+xml")));
    EXPECT_FALSE(types.contains(QStringLiteral("template.main")));
    // This flag makes Excel recalculate all formulas on opening, so results stored in the file
    // cannot show up stale.
    EXPECT_TRUE(partText(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("fullCalcOnLoad=\"1\"")));
    EXPECT_TRUE(partText(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("landscape")));

    ASSERT_EQ(book->sheetCount(), 2);
    office::Worksheet& sheet = book->sheetAt(0);
    EXPECT_EQ(sheet.name(), QStringLiteral("Лист1"));
    EXPECT_EQ(book->sheetAt(1).name(), QStringLiteral("Отчёт+ё"));
    EXPECT_EQ(sheet.displayText(1, 1), QStringLiteral("Список пациентов"));
    EXPECT_EQ(sheet.displayText(2, 1), QStringLiteral("за период с 01.01.2010 по 31.12.2010"));
    EXPECT_EQ(sheet.formula(5, 3), QStringLiteral("=B5*2"));
    EXPECT_EQ(sheet.columnWidth(2), 20);
    EXPECT_EQ(sheet.rowHeight(4), 25.5);
    // An Area is first row, first column, last row, last column, so {1, 1, 1, 4} is A1:D1.
    EXPECT_EQ(sheet.merges(), std::vector<Area>{Area({1, 1, 1, 4})});
    EXPECT_TRUE(book->styles().isBold(sheet.formatAt(1, 1)));
    EXPECT_EQ(book->sheetAt(1).value(2, 2), QVariant(5.0));
}

TEST_F(ExcelTest, CellInTheTextFormatKeepsTypedDigitsAsText)
{
    openReport();
    ExcelApp.Cells(5, 4) = "12";  // the template formats D5 as Text
    // The same string goes into both cells; B5 turns it into the number 12, which shows that the
    // cell's format decides and not the text.
    ExcelApp.Cells(5, 2) = "12";
    auto book = saveAndReopen();
    EXPECT_EQ(book->sheetAt(0).value(5, 4), QVariant(QStringLiteral("12")));
    EXPECT_EQ(book->sheetAt(0).value(5, 2), QVariant(12.0));
}

TEST_F(ExcelTest, TextsAreStoredAsTypedUnderRussianSettings)
{
    ExcelBook = ExcelApp.WorkBooks.Add();
    // Item i lands in row i + 1 of column A, so the checks below go by position: "01.02.2010" is
    // item 2 and is read from row 3. A new item belongs at the end, or the row numbers below must
    // move with it.
    const QStringList typed{QStringLiteral("12"),   QStringLiteral("2,5"),   QStringLiteral("01.02.2010"),
                            QStringLiteral("'007"), QStringLiteral("007"),   QStringLiteral("1234567890123456"),
                            QStringLiteral("=1+1"), QStringLiteral("текст"), QString()};
    for (int i = 0; i < typed.size(); ++i)
        ExcelApp.Cells(i + 1, 1) = typed[i];
    ExcelApp.Cells(1, 2) = 7;
    ExcelApp.Cells(2, 2).Value = 2.75;
    ExcelApp.Cells(3, 2).Value = QDate(2020, 12, 31);
    ExcelApp.Cells(4, 2) = "строка 1\nстрока 2";
    // A NaN has no representation as a cell number; it must arrive as the error value #NUM!.
    ExcelApp.Cells(5, 2).Value = std::nan("");

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    EXPECT_EQ(s.value(1, 1), QVariant(12.0));
    EXPECT_EQ(s.value(2, 1), QVariant(2.5));
    EXPECT_EQ(s.value(3, 1), QVariant(QDate(2010, 2, 1)));
    EXPECT_EQ(s.displayText(3, 1), QStringLiteral("01.02.2010"));
    EXPECT_EQ(s.value(4, 1), QVariant(QStringLiteral("007")));
    // Rows 4 and 5 end up equal: the leading apostrophe of "'007" only forces text and is not
    // stored, while plain "007" stays text so that its zeros survive.
    EXPECT_EQ(s.value(5, 1), QVariant(QStringLiteral("007")));
    EXPECT_EQ(s.value(6, 1), QVariant(QStringLiteral("1234567890123456")));
    EXPECT_EQ(s.value(7, 1), QVariant(QStringLiteral("=1+1")));
    // The value alone would not tell a text "=1+1" from a formula; the empty formula does.
    EXPECT_TRUE(s.formula(7, 1).isEmpty());
    EXPECT_EQ(s.value(8, 1), QVariant(QStringLiteral("текст")));
    // An empty string leaves the cell without a value, not with an empty text.
    EXPECT_FALSE(s.value(9, 1).isValid());
    EXPECT_EQ(s.value(1, 2), QVariant(7.0));
    EXPECT_EQ(s.displayText(2, 2), QStringLiteral("2,75"));
    EXPECT_EQ(s.value(3, 2), QVariant(QDate(2020, 12, 31)));
    // The line feed in the text turns wrapping on by itself; the one-line text in A8 must not get
    // it.
    EXPECT_TRUE(book->styles().wraps(s.formatAt(4, 2)));
    EXPECT_EQ(s.value(5, 2), QVariant(QStringLiteral("#NUM!")));
    EXPECT_FALSE(book->styles().wraps(s.formatAt(8, 1)));
}

TEST_F(ExcelTest, LineStyle7FramesEveryCellOfTheRangeAndFontsAndColoursApply)
{
    openReport();
    ExcelApp.Range(ExcelApp.Cells(8, 1), ExcelApp.Cells(10, 4)).Select();
    ExcelApp.Selection().Borders.LineStyle = 7;
    ExcelApp.Range("A12:B12").Font.Bold = true;
    // Excel colours keep red in the lowest byte. -16776961 is 0xFF0000FF in 32 bits; its low three
    // bytes 0x0000FF mean full red, which the style sheet returns as 0xFF0000. Likewise 65535 is
    // 0x00FFFF, red plus green, and comes back as 0xFFFF00.
    ExcelApp.Cells(13, 1).Font.Color = -16776961;  // red, as Excel's macro recorder gives it
    ExcelApp.Cells(13, 2).Interior.Color = 65535;  // yellow
    ExcelApp.Range("A1").ColumnWidth = 7;
    // Style 3 is refused with an error instead of being replaced by another line, and the check on
    // A1 at the end shows that no border was left behind.
    EXPECT_THROW(ExcelApp.Range("A1").Borders.LineStyle = 3, OfficeError);

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    office::StyleSheet& styles = book->styles();
    for (int r = 8; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(styles.hasThinBorders(s.formatAt(r, c))) << r << "," << c;
    // The cells just below and just right of A8:D10 catch a range that is one row or column too
    // large.
    EXPECT_FALSE(styles.hasThinBorders(s.formatAt(11, 1)));
    EXPECT_FALSE(styles.hasThinBorders(s.formatAt(8, 5)));
    EXPECT_TRUE(styles.isBold(s.formatAt(12, 2)));
    EXPECT_FALSE(styles.isBold(s.formatAt(13, 1)));
    EXPECT_EQ(styles.fontColor(s.formatAt(13, 1)), 0xFF0000u);
    EXPECT_EQ(styles.fillColor(s.formatAt(13, 2)), 0xFFFF00u);
    EXPECT_EQ(s.columnWidth(1), 7);
    // The title keeps its own format: bold without borders.
    EXPECT_TRUE(styles.isBold(s.formatAt(1, 1)));
    EXPECT_FALSE(styles.hasThinBorders(s.formatAt(1, 1)));
}

TEST_F(ExcelTest, SheetsAreActivatedByNameAsExcelComparesNames)
{
    openReport();
    // Sheet names match without regard to case, also for Cyrillic letters, so "ОТЧЁТ+Ё" finds
    // "Отчёт+ё". From here on, unqualified Cells calls go to that second sheet.
    ExcelApp.Application().ActiveWorkbook().Sheets(QStringLiteral("ОТЧЁТ+Ё")).Activate();
    ExcelApp.Cells(3, 1) = "на втором листе";
    EXPECT_EQ(ExcelApp.ActiveSheet().Name(), QStringLiteral("Отчёт+ё"));
    try {
        ExcelBook.WorkSheets(QStringLiteral("Отчет+е"));  // "е" is not "ё"
        FAIL() << "a sheet that does not exist was found";
    } catch (const OfficeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Отчет+е")));
    }

    auto book = saveAndReopen();
    EXPECT_EQ(book->sheetAt(1).displayText(3, 1), QStringLiteral("на втором листе"));
    EXPECT_TRUE(book->sheetAt(0).displayText(3, 1).isEmpty());
    // Compared by address: the sheet activated before saving must be the active one when the file
    // is read again.
    EXPECT_EQ(&book->activeSheet(), &book->sheetAt(1));
}

TEST_F(ExcelTest, MergeKeepsOnlyTheTopLeftValue)
{
    openReport();
    ExcelApp.Cells(10, 2) = "слева вверху";
    ExcelApp.Cells(11, 3) = "пропадёт";
    ExcelApp.Range(ExcelApp.Cells(10, 2), ExcelApp.Cells(11, 3)).Select();
    ExcelApp.Selection().Merge();

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    // The template's own title merge stays in the list and comes before the new one.
    EXPECT_EQ(s.merges(), (std::vector<Area>{Area{1, 1, 1, 4}, Area{10, 2, 11, 3}}));
    EXPECT_EQ(s.displayText(10, 2), QStringLiteral("слева вверху"));
    EXPECT_FALSE(s.value(11, 3).isValid());
}

TEST_F(ExcelTest, CopiedRowIsInsertedWithItsFormatAndFormulaAndTheRowsBelowMove)
{
    openReport();
    ExcelApp.Cells(5, 2) = 3;
    ExcelApp.Rows(5).Copy();
    // Insert puts the copied row in front of row 6 and pushes the old row 6 and everything below
    // down by one. It needs the copy made just before, so CutCopyMode may be cleared only
    // afterwards.
    ExcelApp.Rows(6).Insert();
    ExcelApp.CutCopyMode = false;
    EXPECT_FALSE(ExcelApp.CutCopyMode);
    ExcelApp.Cells(6, 2) = 4;

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    // The relative reference moves with the copy, from B5 in row 5 to B6 in row 6.
    EXPECT_EQ(s.formula(6, 3), QStringLiteral("=B6*2"));
    EXPECT_EQ(s.value(6, 2), QVariant(4.0));
    EXPECT_TRUE(book->styles().hasThinBorders(s.formatAt(6, 1)));
    EXPECT_EQ(s.displayText(8, 2), QStringLiteral("ИТОГО"));
    // The total has moved to row 8, and its range has to take in the inserted row: rows 5 and 6
    // plus the old row 6, now row 7.
    EXPECT_EQ(s.formula(8, 3), QStringLiteral("=SUM(C5:C7)"));
    EXPECT_TRUE(s.displayText(7, 2).isEmpty());
}

TEST_F(ExcelTest, TotalFormulaInR1C1IsCopiedAlongTheRow)
{
    openReport();
    ExcelApp.Cells(9, 3).Select();
    // R5C is row 5 of the formula's own column and R[-1]C the row above it. In C9 this gives
    // C$5:C8; pasted into D9 the columns shift to D$5:D8 while row 5 stays fixed.
    ExcelApp.ActiveCell().FormulaR1C1 = "=SUM(R5C:R[-1]C)";
    ExcelApp.ActiveCell().Copy();
    // One copied cell fills all three selected cells; G9 is checked below to stay empty.
    ExcelApp.Range(ExcelApp.Cells(9, 4), ExcelApp.Cells(9, 6)).Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.CutCopyMode = false;
    // Clearing CutCopyMode drops the copied cell, so a further paste has nothing to insert and
    // must throw.
    EXPECT_THROW(ExcelApp.ActiveSheet().Paste(), OfficeError);

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    EXPECT_EQ(s.formula(9, 3), QStringLiteral("=SUM(C$5:C8)"));
    EXPECT_EQ(s.formula(9, 4), QStringLiteral("=SUM(D$5:D8)"));
    EXPECT_EQ(s.formula(9, 6), QStringLiteral("=SUM(F$5:F8)"));
    EXPECT_TRUE(s.formula(9, 7).isEmpty());
}

TEST_F(ExcelTest, AutoFitSizesColumnsAndRowsToTheTextsInTheirFont)
{
    ExcelBook = ExcelApp.WorkBooks.Add();
    ExcelApp.Cells(1, 1) = "Короткий";
    const QString longer = QStringLiteral("Щедрый ЖЁЛТЫЙ текст подлиннее");
    ExcelApp.Cells(2, 1) = longer;
    ExcelApp.Cells(1, 2) = "один\nдва\nтри";
    ExcelApp.Cells(3, 3) = "очень длинный текст в объединённых ячейках";
    ExcelApp.Range("C3:D3").Merge();
    // Cells without arguments stands for the whole sheet, so both AutoFit calls reach every column
    // and row in use.
    ExcelApp.Cells.Select();
    ExcelApp.Selection().Rows.AutoFit();
    ExcelApp.Selection().Columns.AutoFit();
    // Moves the selection off the whole sheet; the last check looks for exactly this single-cell
    // selection in the saved XML.
    ExcelApp.Range("A1").Select();

    auto book = saveAndReopen();
    office::Worksheet& s = book->sheetAt(0);
    const FontSizes calibri(QStringLiteral("Calibri"), 11);
    // A column is as many digits wide as its text needs, and not two more.
    EXPECT_GE(s.columnWidth(1) * calibri.digit, calibri.width(longer));
    // The upper bound leaves two digits of room for cell padding and rounding, yet still catches a
    // column that is far too wide.
    EXPECT_LE(s.columnWidth(1) * calibri.digit, calibri.width(longer) + 2 * calibri.digit);
    EXPECT_GE(s.columnWidth(2) * calibri.digit, calibri.width(QStringLiteral("один")));  // the widest line
    EXPECT_LE(s.columnWidth(2) * calibri.digit, calibri.width(QStringLiteral("один")) + 2 * calibri.digit);
    EXPECT_DOUBLE_EQ(s.columnWidth(3), 8.43);  // merged cells do not count
    EXPECT_GE(s.rowHeight(1), 3 * calibri.line);  // three lines
    EXPECT_LT(s.rowHeight(1), 4 * calibri.line);
    EXPECT_DOUBLE_EQ(s.rowHeight(2), 0);  // the default height
    EXPECT_TRUE(partText(path(QStringLiteral("out.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains(QStringLiteral("<selection activeCell=\"A1\" sqref=\"A1\"/>")));
}

TEST_F(ExcelTest, SavingMakesRowsOfWrappedTextsAsHighAsTheirLinesInTheirColumn)
{
    // Works on Workbook directly, without the application object, because the row heights under
    // test are set by save itself.
    auto book = Workbook::fromTemplate(templatePath(QStringLiteral("Образец отчёта.xltx")));
    office::Worksheet& s = book->sheetAt(0);
    const FontSizes arial(QStringLiteral("Arial"), 10);
    // Column B is 20 digits wide: each word fits it, two do not, so the
    // text takes three lines, though its 38 characters would seem two.
    const QString word = QStringLiteral("установления");
    // Checks the premise against the font actually installed. If one word did not fit, or two did,
    // the text would not take three lines, and the height checks would mean nothing.
    ASSERT_LT(arial.width(word), 20 * arial.digit);
    ASSERT_GT(arial.width(word + u' ' + word), 21 * arial.digit);
    const auto wrap = [&](int row) {
        s.changeFormat(Area::cell(row, 2), [&](uint32_t xf) { return book->styles().withWrap(xf); });
    };
    s.setText(9, 2, QStringList(3, word).join(u' '));
    wrap(9);
    s.setText(10, 2, QStringLiteral("короткий"));
    wrap(10);
    // This cell is not passed to wrap(); its line breaks alone must make the row four lines high.
    s.setText(11, 3, QStringLiteral("один\nдва\nтри\nчетыре"));
    s.setText(4, 2, QStringList(3, word).join(u' '));  // the heading row's height was set by hand
    s.setText(12, 1, QStringList(3, word).join(u' '));  // not wrapped
    book->save(path(QStringLiteral("out.xlsx")));

    auto saved = Workbook::fromTemplate(path(QStringLiteral("out.xlsx")));
    office::Worksheet& read = saved->sheetAt(0);
    EXPECT_GE(read.rowHeight(9), 3 * arial.line);
    EXPECT_LT(read.rowHeight(9), 4 * arial.line);
    EXPECT_GE(read.rowHeight(11), 4 * arial.line);
    EXPECT_LT(read.rowHeight(11), 5 * arial.line);
    // A height of 0 means that none was set. A wrapped text that fits on one line leaves the row
    // at its default, as does the long unwrapped text in row 12.
    EXPECT_DOUBLE_EQ(read.rowHeight(10), 0);
    EXPECT_DOUBLE_EQ(read.rowHeight(4), 25.5);
    EXPECT_DOUBLE_EQ(read.rowHeight(12), 0);
}

TEST_F(ExcelTest, VisibleSavesAPrivateCopyAndOpensIt)
{
    openReport();
    ExcelApp.Cells(2, 1) = "показан";
    ExcelApp.Application().Visible = true;

    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.front());
    EXPECT_EQ(file.absolutePath(), QDir(path(QStringLiteral("documents"))).absolutePath());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("Образец отчёта ")));
    EXPECT_EQ(file.suffix(), QStringLiteral("xlsx"));
    // Only the owner may read or write the file, and only the owner may enter its folder, since a
    // report can hold patients' data.
    EXPECT_EQ(posixMode(file.filePath()), 0600u);
    EXPECT_EQ(posixMode(file.absolutePath()), 0700u);
    EXPECT_EQ(Workbook::fromTemplate(file.filePath())->sheetAt(0).displayText(2, 1), QStringLiteral("показан"));

    // A second report gets a file of its own.
    ExcelApp.Quit();
    EXPECT_TRUE(file.exists());  // quitting never deletes what was shown
    ExcelApp = office::ExcelApplication::Create();
    openReport();
    // Here Visible is set on the application object itself and above through Application(); both
    // ways have to save and open the report.
    ExcelApp.Visible = true;
    ASSERT_EQ(opened.size(), 2);
    // Both reports come from the same template, so the rest of the file name has to keep them
    // apart.
    EXPECT_NE(opened[0], opened[1]);
}

TEST_F(ExcelTest, MissingOrCorruptTemplateIsAnErrorThatNamesTheFile)
{
    QFile text(path(QStringLiteral("Битый.xltx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("это не книга");
    // Closing flushes the buffered bytes; otherwise the file could still be empty on disk when it
    // is opened as a template.
    text.close();
    // Three different failures: a file that does not exist, one that is plain text inside, and a
    // Word template, which is an Office file but not a workbook.
    for (const QString& bad : {path(QStringLiteral("Нет такого.xltx")), text.fileName(),
                               templatePath(QStringLiteral("Образец документа.dotx"))}) {
        try {
            ExcelApp.WorkBooks.Add(bad);
            // ADD_FAILURE lets the loop go on to the remaining files, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const OfficeError& e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.what();
        }
    }
    // A failed Add must leave no half-made workbook behind. Without one, setting Visible is
    // accepted but saves and opens nothing.
    EXPECT_THROW(ExcelApp.ActiveWorkbook(), OfficeError);
    ExcelApp.Visible = true;
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(path(QStringLiteral("documents"))).isEmpty());
    // A default-constructed application is an empty handle, the state TearDown leaves, and using
    // it throws.
    EXPECT_THROW(office::ExcelApplication().Cells(1, 1), OfficeError);
}

TEST_F(ExcelTest, EmptyWorkbookHasTheSheetLeaf1)
{
    ExcelBook = ExcelApp.WorkBooks.Add();
    EXPECT_EQ(ExcelApp.ActiveSheet().Name(), QStringLiteral("Лист1"));
    ExcelApp.Cells(1, 1) = "Фамилия";
    ExcelApp.Range(ExcelApp.Cells(1, 1), ExcelApp.Cells(1, 2)).Select();
    ExcelApp.Selection().Borders.LineStyle = 7;
    ExcelApp.Selection().Font.Bold = true;

    auto book = saveAndReopen();
    EXPECT_EQ(book->sheetAt(0).displayText(1, 1), QStringLiteral("Фамилия"));
    // B1 holds no value, yet the bold font set through the selection must be saved for it too.
    EXPECT_TRUE(book->styles().isBold(book->sheetAt(0).formatAt(1, 2)));
    EXPECT_EQ(book->baseName(), QStringLiteral("out"));
}

}  // namespace
