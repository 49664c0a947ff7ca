// The files the layer writes, read by a real office suite: LibreOffice,
// headless, converts them to CSV and plain text, and re-saves the templates
// in its own way for the layer to fill.

#include "office_fixture.h"
#include "support/office/libreoffice.h"

#include "platform/office/excel.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"
#include "platform/office/workbook.h"

#include <QDir>
#include <QFile>

namespace {

// CSV with ";" between fields, UTF-8 (76), cells as shown, every sheet to a
// file of its own (-1).
const QString kCsvFilter =
    QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,true,false,false,-1");
// Plain text in UTF-8, the encoding in which linesOf reads the result.
const QString kTextFilter = QStringLiteral("txt:Text (encoded):UTF8");
// A conversion that takes longer has hung; a loaded machine needs a few seconds.
constexpr int kConversionMs = 180000;

// Hands saved files to LibreOffice and compares what it makes of them. A skip in SetUp keeps the
// test body from running where the program is not installed.
class InteropTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (testsupport::soffice().isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }

    // Converts `file` with LibreOffice into `folder`; returns the path of the
    // file it wrote with that base name and suffix.
    QString convert(const QString& file, const QString& filter, const QString& folder, const QString& written)
    {
        // Every run gets a new profile folder, because LibreOffice locks the profile it uses and a
        // run that hung would block the next one.
        const testsupport::Conversion run = testsupport::convertWithLibreOffice(
            {file}, filter, folder, path(QStringLiteral("lo-profile-%1").arg(++conversions)), kConversionMs);
        const QString out = QDir(folder).filePath(written);
        EXPECT_TRUE(run.ended) << "LibreOffice did not convert " << file.toStdString() << " in "
                               << kConversionMs / 1000 << " s";
        EXPECT_TRUE(run.exitCode == 0 && QFile::exists(out))
            << "LibreOffice converting " << file.toStdString() << " to " << out.toStdString() << ": exit code "
            << run.exitCode << "\n"
            << run.output.toStdString();
        // The path is returned even after a failed conversion, since the checks above do not stop
        // the test. linesOf then gives an empty list, and the callers that index into the lines
        // assert their number first.
        return out;
    }

    // A copy of a test template in the test's own folder: LibreOffice puts a
    // lock file beside what it opens, and the shared templates stay untouched.
    QString templateCopy(const QString& fileName)
    {
        const QString copy = path(fileName);
        EXPECT_TRUE(QFile::copy(templatePath(fileName), copy)) << fileName.toStdString();
        return copy;
    }

    // Reads a whole converted file as UTF-8 lines. A closing line break leaves an empty last
    // entry, so callers ask for at least so many lines, not for an exact number.
    static QStringList linesOf(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        text.remove(u'\r');
        // A byte order mark at the start would stick to the first field and make its comparison
        // fail.
        text.remove(QChar(0xFEFF));
        return text.split(u'\n');
    }

    // A number as LibreOffice writes it, whichever decimal sign its locale uses.
    static double number(const QString& field) { return QString(field).replace(u',', u'.').toDouble(); }

    // Numbers the profile folders within one test.
    int conversions = 0;
};

TEST_F(InteropTest, FilledWorkbookShowsItsValuesAndComputedFormulas)
{
    ExcelApp = office::ExcelApplication::Create();
    ExcelBook = ExcelApp.WorkBooks.Add(templatePath(QStringLiteral("Образец отчёта.xltx")));
    ExcelApp.Cells(2, 1) = "за период с 01.01.2010 по 31.12.2010";
    ExcelApp.Cells(5, 1) = "1";
    ExcelApp.Cells(5, 2) = "2,5";
    ExcelApp.Cells(5, 4) = "01.02.2010";  // a cell in the Text format
    ExcelApp.Cells(5, 5) = "01.02.2010";
    // The copy takes along the date in E5, which is not overwritten in row 6 and so counts twice
    // in the total of column E.
    ExcelApp.Rows(5).Copy();
    ExcelApp.Rows(6).Insert();
    ExcelApp.CutCopyMode = false;
    ExcelApp.Cells(6, 1) = "'007";
    ExcelApp.Cells(6, 2) = "4";
    ExcelApp.Cells(6, 4) = "=1+1";
    // Row 9 is below the template's total, which the insertion has moved to row 8.
    ExcelApp.Cells(9, 3).Select();
    ExcelApp.ActiveCell().FormulaR1C1 = "=SUM(R5C:R[-1]C)";
    ExcelApp.ActiveCell().Copy();
    ExcelApp.Range(ExcelApp.Cells(9, 4), ExcelApp.Cells(9, 5)).Select();
    ExcelApp.ActiveSheet().Paste();
    ExcelApp.CutCopyMode = false;
    ExcelApp.Application().ActiveWorkbook().Sheets(QStringLiteral("Отчёт+ё")).Activate();
    ExcelApp.Cells(3, 1) = "второй лист";
    ExcelApp.Visible = true;
    ASSERT_EQ(opened.size(), 1);

    const QString folder = path(QStringLiteral("csv"));
    // The shown file has a generated name, and LibreOffice builds the CSV names from it and the
    // sheet names, so the base is taken from the path.
    const QString base = QFileInfo(opened[0]).completeBaseName();
    const QStringList rows = linesOf(convert(opened[0], kCsvFilter, folder, base + QStringLiteral("-Лист1.csv")));
    ASSERT_GE(rows.size(), 9);
    EXPECT_EQ(rows[0].split(u';')[0], QStringLiteral("Список пациентов"));
    EXPECT_EQ(rows[1].split(u';')[0], QStringLiteral("за период с 01.01.2010 по 31.12.2010"));
    const QStringList first = rows[4].split(u';');
    EXPECT_EQ(first[0], QStringLiteral("1"));
    // Typed as "2,5": it must arrive as a number, or the formula beside it could not give 5.
    EXPECT_DOUBLE_EQ(number(first[1]), 2.5);
    EXPECT_DOUBLE_EQ(number(first[2]), 5);  // the template's formula, computed on opening
    EXPECT_EQ(first[3], QStringLiteral("01.02.2010"));
    EXPECT_EQ(first[4], QStringLiteral("01.02.2010"));
    const QStringList copied = rows[5].split(u';');
    EXPECT_EQ(copied[0], QStringLiteral("007"));
    // B6 is 4, so the copied formula gives 4 * 2 = 8; a reference still pointing at row 5 would
    // give 5.
    EXPECT_DOUBLE_EQ(number(copied[2]), 8);  // the copied row's formula refers to its own row
    EXPECT_EQ(copied[3], QStringLiteral("=1+1"));
    const QStringList total = rows[7].split(u';');
    EXPECT_EQ(total[1], QStringLiteral("ИТОГО"));
    // 5 from row 5 and 8 from row 6.
    EXPECT_DOUBLE_EQ(number(total[2]), 13);  // the template's total grew with the inserted row
    // The range C5:C8 takes in the template's total as well: 5 + 8 + 13 = 26.
    EXPECT_DOUBLE_EQ(number(rows[8].split(u';')[2]), 26);
    // The pasted totals sum their own columns: texts count nothing, the two
    // dates (row 5 and its copy) their day numbers.
    EXPECT_DOUBLE_EQ(number(rows[8].split(u';')[3]), 0);
    // E5 and E6 hold the same date, 01.02.2010, whose day number is 40210.
    EXPECT_DOUBLE_EQ(number(rows[8].split(u';')[4]), 2 * 40210);

    // The conversion above wrote one CSV for every sheet, so the second one is read without
    // another run.
    const QStringList second = linesOf(QDir(folder).filePath(base + QStringLiteral("-Отчёт+ё.csv")));
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(second[2].split(u';')[0], QStringLiteral("второй лист"));
}

TEST_F(InteropTest, FilledDocumentShowsItsText)
{
    WordApp = office::WordApplication::Create();
    WordApp.Documents.Add(templatePath(QStringLiteral("Образец документа.dotx")));
    WordApp.Find_rep(QStringLiteral("#Организация&"), QStringLiteral("ГБУЗ «Центр»"));
    WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Иванов И.И."));
    // The same call again is intended: each one replaces a single occurrence, and the patient's
    // line has two.
    WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Иванов И.И."));
    // Each \r starts a new paragraph. The one in front leaves "Диагноз: " alone on its line, and
    // the full stop after "нет" comes from the template.
    WordApp.Find_rep(QStringLiteral("#Диагноз&"), QStringLiteral("\rB20.3 ВИЧ-инфекция\rОсложнения: нет"));
    WordApp.Find_rep(QStringLiteral("#Дата&"), QString());
    WordApp.ActiveDocument.Tables(1).Rows(1).Cells(1).Range.Text = "Ячейка";
    WordApp.ActiveDocument.Range(1, 1).Select();
    WordApp.Visible = true;
    ASSERT_EQ(opened.size(), 1);

    const QStringList text = linesOf(convert(opened[0], kTextFilter, path(QStringLiteral("txt")),
                                             QFileInfo(opened[0]).completeBaseName() + QStringLiteral(".txt")));
    for (const QString& line :
         {QStringLiteral("Организация: ГБУЗ «Центр»"), QStringLiteral("Пациент: Иванов И.И. (Иванов И.И.)"),
          QStringLiteral("Диагноз: "), QStringLiteral("B20.3 ВИЧ-инфекция"), QStringLiteral("Осложнения: нет."),
          QStringLiteral("Ячейка")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    // contains compares whole lines, while filter finds a part of one, so this counts the lines
    // with that text.
    EXPECT_TRUE(text.filter(QStringLiteral("Дата: ()")).size() == 1);
}

// LibreOffice writes the same content with its own file structure, so this shows that filling does
// not depend on how the test templates were written.
TEST_F(InteropTest, TemplatesResavedByLibreOfficeAreFilled)
{
    const QString folder = path(QStringLiteral("resaved"));
    // The result keeps the template's name, so it goes to a folder of its own and cannot collide
    // with the copy it is made from.
    const QString dotx =
        convert(templateCopy(QStringLiteral("Образец документа.dotx")),
                QStringLiteral("dotx:MS Word 2007 XML Template"), folder, QStringLiteral("Образец документа.dotx"));
    const QString xltx =
        convert(templateCopy(QStringLiteral("Образец отчёта.xltx")),
                QStringLiteral("xltx:Calc MS Excel 2007 XML Template"), folder, QStringLiteral("Образец отчёта.xltx"));

    WordApp = office::WordApplication::Create();
    WordApp.Documents.Add(dotx);
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#Организация&"), QStringLiteral("ГБУЗ")));
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Иванов")));
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Петров")));
    // The two calls above used up both places, so a third finds nothing and reports false. The
    // differing names show that places are filled in the order of the text.
    EXPECT_FALSE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("из текстового поля")));
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#Диагноз&"), QStringLiteral("B20\rнет")));
    // Column first, then the cell in it; the check further down reads the same cell as Cell(1, 3),
    // row first.
    WordApp.ActiveDocument.Tables(2).Columns(3).Cells(1).Range.Text = "9";
    const QStringList lines = WordApp.ActiveDocument.document().text().split(u'\n');
    // Only the first five lines are compared. The \r in the diagnosis has split one template line
    // into two.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QStringLiteral("Организация: ГБУЗ"),
                                            QStringLiteral("Пациент: Иванов (Петров)"), QStringLiteral("Диагноз: B20"),
                                            QStringLiteral("нет."), QStringLiteral("Полис: #p1#p2#p3 #p10 #p11")}));
    EXPECT_EQ(QString(WordApp.ActiveDocument.Tables(2).Cell(1, 3).Range.Text), QStringLiteral("9"));

    ExcelApp = office::ExcelApplication::Create();
    ExcelBook = ExcelApp.WorkBooks.Add(xltx);
    // Checked before anything is filled in: the merge A1:D1 has come through LibreOffice's own
    // file.
    EXPECT_EQ(ExcelBook.workbook().sheetAt(0).merges(), std::vector<office::Area>{office::Area({1, 1, 1, 4})});
    ExcelApp.Cells(5, 2) = "2,5";
    // Written in small letters on purpose, as the sheet is found whatever the case.
    ExcelBook.Sheets(QStringLiteral("отчёт+ё")).Activate();
    ExcelApp.Cells(3, 1) = "заполнено";
    // SaveAs writes to the given path, so the CSV names are known beforehand, unlike those of a
    // shown file.
    const QString xlsx = path(QStringLiteral("filled.xlsx"));
    ExcelBook.SaveAs(xlsx);
    const QStringList rows =
        linesOf(convert(xlsx, kCsvFilter, path(QStringLiteral("csv")), QStringLiteral("filled-Лист1.csv")));
    ASSERT_GE(rows.size(), 7);
    EXPECT_EQ(rows[0].split(u';')[0], QStringLiteral("Список пациентов"));
    // 2.5 * 2, computed by LibreOffice from the template's formula.
    EXPECT_DOUBLE_EQ(number(rows[4].split(u';')[2]), 5);
    // No row was inserted here, so the total is still in row 7, and row 5 is the only one that
    // adds to it.
    EXPECT_DOUBLE_EQ(number(rows[6].split(u';')[2]), 5);
    const QStringList second = linesOf(path(QStringLiteral("csv/filled-Отчёт+ё.csv")));
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(second[2].split(u';')[0], QStringLiteral("заполнено"));
}

}  // namespace
