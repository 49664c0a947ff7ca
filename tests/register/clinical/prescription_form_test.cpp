/*
 * Prints one prescription from its editor and checks the Word file that results: filled text,
 * one-character cells, decimals, missing values and the page count. SetUp adds the prescription,
 * its lines and diagnosis rows, and sends documents to a temporary folder while the opener records
 * their paths in `opened`. A test first changes rows with exec if it needs to, then calls print(),
 * which clicks the editor's button and reads the file back. Since print() accepts exactly one
 * recorded path, it can succeed only once per test.
 */
#include "support/register/clinical_fixture.h"

#include "platform/office/output_folder.h"
#include "platform/office/word_document.h"
#include "platform/office/word_tables.h"
#include "register/prescription_editor.h"
#include "settings/shared_settings.h"
#include "support/office/libreoffice.h"

#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// The prescription 900 of patient 1 with two lines, printed from the
// editor; the document is read back from the file that would be shown.
class PrescriptionFormTest : public ClinicalTest {
protected:
    void SetUp() override
    {
        ClinicalTest::SetUp();
        ASSERT_TRUE(output.isValid());
        // Documents get a subfolder of their own, apart from the PDFs and the LibreOffice profile
        // that the page test puts in the same temporary directory.
        office::setOutputFolder(output.filePath("documents"));
        office::setOpener([this](const QString& path) { opened << path; });
        // The prescription is inserted before the two lines that refer to it by 900. Diagnosis row
        // 3, with the short code, is not linked to the patient at first; one test switches
        // DIAG_PACIEN row 7 over to it.
        for (const char* sql : {
                 "insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B20', 'Болезнь, вызванная ВИЧ, неуточненная')",
                 "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN) values (7, 1, 1, '1')",
                 "insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, KOD_LPU, N_KATLGOT) "
                 "values (900, 1, '0', '54-07', '000123', '2024-03-01', 2, 1)",
                 "insert into RASHOD (N_RAS, N_RNAKL, N_FVV, N_LEC2, KOL_VID_UP) values (1, 900, 1, 1, 2)",
                 "insert into RASHOD (N_RAS, N_RNAKL, N_FVV, N_LEC2, KOL_VID_UP) values (2, 900, 2, 1, 5)",
             })
            exec(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        office::setOutputFolder(QString());
        // The opener captures `this`, so it is removed before the fixture is destroyed.
        office::setOpener(nullptr);
        ClinicalTest::TearDown();
    }

    // "Печать рецепта" in the editor of prescription 900.
    std::unique_ptr<office::WordDocument> print()
    {
        openPatient();
        // These globals are set before the editor is constructed and match the inserted row:
        // PRIZ_REK '0' and N_RNAKL 900.
        PrizRek = 0;
        CurRNakl = 900;
        Form17 = new TForm17;
        Form17->show();
        Form17->BitBtn5->click();
        if (opened.size() != 1) {
            ADD_FAILURE() << "documents shown: " << opened.size();
            // A function with a return value cannot use a fatal ASSERT, so callers must check the
            // pointer before using the document.
            return nullptr;
        }
        return office::WordDocument::fromTemplate(opened.front());
    }

    // Rows(row).Cells(cell) and Columns(column).Cells(row) of a table.
    static QString inRow(office::WordDocument& doc, int table, int row, int cell)
    {
        return office::word::cellText(office::word::cellInRow(doc.table(table), row, cell));
    }
    static QString inColumn(office::WordDocument& doc, int table, int column, int row)
    {
        // Mind the order of arguments: the column comes before the row here, while inRow takes the
        // row first.
        return office::word::cellText(office::word::cellInColumn(doc.table(table), column, row));
    }
    // The characters of one row of a table, from a column on.
    static QString rowText(office::WordDocument& doc, int table, int row, int from, int to)
    {
        QString text;
        for (int column = from; column <= to; ++column) {
            const QString cell = inColumn(doc, table, column, row);
            // Blanks become "_" so that each cell keeps its place in the string and a shifted
            // character is noticed.
            text += cell.isEmpty() ? QStringLiteral("_") : cell;
        }
        return text;
    }

    QTemporaryDir output;
    QStringList opened;
};

TEST_F(PrescriptionFormTest, FillsThePlaceholdersAndTheCharacterCells)
{
    const auto doc = print();
    ASSERT_TRUE(doc);
    const QString text = doc->text();
    for (const char* expected : {"ГИБ №1", "Серия 54-07  № 000123", "Ф.И.О. пациента: Иванов Иван Иванович",
                                 "пациента: Центральный р-н, Новосибирск, ул. Ленина, 1", "Ф.И.О. врача: Петров П.С. ",
                                 "Rp: Ламивудин табл.", "D.t.d. № 2\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Only the first line is printed, and no placeholder is left.
    EXPECT_FALSE(text.contains("Зидовудин"));
    EXPECT_FALSE(text.contains('#'));

    QString code;
    // One character per cell: B, 2, 0, the dot and 0 fill cells 4 to 8.
    for (int cell = 4; cell <= 8; ++cell)
        code += inRow(*doc, 2, 2, cell);
    EXPECT_EQ(code, "B20.0");
    EXPECT_EQ(rowText(*doc, 3, 1, 1, 10), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(rowText(*doc, 4, 1, 1, 10), "01.05.1970");
    // The SNILS as stored, separators in cells of their own.
    EXPECT_EQ(rowText(*doc, 5, 1, 2, 21), "123-456-789 01______");
    // Cells 2 to 24 are 23 places; the 16 digits fill the first ones and 7 stay blank.
    EXPECT_EQ(rowText(*doc, 5, 2, 2, 24), "5401234567890123_______");
}

// The form prints on one A4 page with its spine for the patient and the
// pharmacy's part below the tear line.
TEST_F(PrescriptionFormTest, PrintsOnOnePageWithTheSpineAndThePharmacysPart)
{
    if (testsupport::soffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const auto doc = print();
    ASSERT_TRUE(doc);
    for (const char* part : {"линия отрыва", "Корешок рецепта", "Отпущено по рецепту:", "Дата отпуска"})
        EXPECT_TRUE(doc->text().contains(QString::fromUtf8(part))) << part;
    const QString pdfs = output.filePath("pdf");
    const testsupport::Conversion run =
        testsupport::convertWithLibreOffice(opened, QStringLiteral("pdf"), pdfs, output.filePath("lo-profile"), 600000);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(testsupport::pdfPages(pdfs + '/' + QFileInfo(opened.front()).completeBaseName() + ".pdf"), 1);
}

TEST_F(PrescriptionFormTest, QuantitiesArePlainDecimals)
{
    // The column accepts fractions, and the form shows them with a comma. The line break in the
    // expected text rules out trailing zeros such as "2,50"; the whole quantity 2 prints as plain
    // "2" in the first test.
    exec("update RASHOD set KOL_VID_UP = 2.5 where N_RAS = 1");
    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->text().contains("D.t.d. № 2,5\n")) << doc->text().toStdString();
}

TEST_F(PrescriptionFormTest, ShortCodeAndMissingNumbersLeaveTheirCellsAsInTheTemplate)
{
    exec("update DIAG_PACIEN set NOM7 = 3 where NOM_DP = 7");
    // Clears the birth date and both numbers at once; the patient's name must still be printed.
    exec("update KARTA set VOZR = null, KOD_SNILS = null, NOM_POL = null where NOM = 1");
    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_EQ(inRow(*doc, 2, 2, 4) + inRow(*doc, 2, 2, 5) + inRow(*doc, 2, 2, 6), "B20");
    EXPECT_EQ(inRow(*doc, 2, 2, 7), "");
    EXPECT_EQ(inRow(*doc, 2, 2, 8), "");
    // The dots belong to the form itself, so a missing date blanks only the eight digit cells.
    EXPECT_EQ(rowText(*doc, 4, 1, 1, 10), "__.__.____");
    EXPECT_EQ(rowText(*doc, 5, 1, 2, 21), QString(20, '_'));
    EXPECT_EQ(rowText(*doc, 5, 2, 2, 24), QString(23, '_'));
    EXPECT_TRUE(doc->text().contains("Иванов Иван Иванович"));
}

}  // namespace
