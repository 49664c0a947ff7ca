// The Word operations beyond filling placeholders in the main text: the
// replacement in text boxes, and a table typed as text and converted.

#include "office_fixture.h"

#include "platform/office/office_error.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"

#include <pugixml.hpp>

namespace {

using office::OfficeError;

// A text box as Word writes it: the shape's text, and the same text again
// in the drawing kept for older readers.
const char* const kTextBoxes = R"(<?xml version="1.0" encoding="UTF-8"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
            xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"
            xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"
            xmlns:v="urn:schemas-microsoft-com:vml">
  <w:body>
    <w:p><w:r><w:t xml:space="preserve">Главный текст: #ФИО&amp;</w:t></w:r></w:p>
    <w:p><w:r><mc:AlternateContent>
      <mc:Choice Requires="wps"><w:drawing><wps:wsp><wps:txbx><w:txbxContent>
        <w:p><w:r><w:rPr><w:b/></w:rPr><w:t>#Ф</w:t></w:r><w:r><w:t xml:space="preserve">ИО&amp; и #фио&amp;</w:t></w:r></w:p>
      </w:txbxContent></wps:txbx></wps:wsp></w:drawing></mc:Choice>
      <mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>
        <w:p><w:r><w:t xml:space="preserve">#ФИО&amp; и #фио&amp;</w:t></w:r></w:p>
      </w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>
    </mc:AlternateContent></w:r></w:p>
    <w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:left="1701" w:right="850"/></w:sectPr>
  </w:body>
</w:document>)";

// The smallest body for the typing test: one empty paragraph, then the section properties, which
// have to stay the last child of the body.
const char* const kEmpty = R"(<?xml version="1.0" encoding="UTF-8"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
  <w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body>
</w:document>)";

// Tests call addDocument() first, edit through the global WordApp, then read the result either
// from the live document or as XML through savedBody().
class WordEditingTest : public OfficeTest {
protected:
    void TearDown() override
    {
        // WordApp is a global that outlives the fixture, so it is replaced by an empty application
        // here. Without that the document of one test would still be there in the next. It goes
        // before the base class takes away the output folder and the opener.
        WordApp = office::WordApplication();
        OfficeTest::TearDown();
    }

    // A new document from the sample template with its main text replaced.
    void addDocument(const char* documentXml)
    {
        // Only the main part is swapped. The remaining parts come from the sample, so the test XML
        // need not bring a whole package with it.
        office::Package package = office::Package::load(templatePath(QStringLiteral("Образец документа.dotx")));
        package.setPart(QStringLiteral("word/document.xml"), QByteArray(documentXml));
        const QString file = path(QStringLiteral("Образец.dotx"));
        package.save(file);
        WordApp = office::WordApplication::Create();
        WordApp.Documents.Add(file);
    }

    // The main part of the active document as it would be written.
    pugi::xml_node savedBody()
    {
        // The document makes a round trip through a real file, so the checks see what is written
        // and not the state in memory.
        const QString file = path(QStringLiteral("out.docx"));
        WordApp.ActiveDocument.document().save(file);
        const QByteArray xml = office::Package::load(file).part(QStringLiteral("word/document.xml"));
        // pugixml copies the buffer, so the nodes stay good after `xml` is gone. They belong to
        // `saved`, though: another call reloads it and invalidates nodes returned earlier.
        EXPECT_TRUE(saved.load_buffer(xml.constData(), size_t(xml.size())));
        return saved.child("w:document").child("w:body");
    }

    // The paragraphs of each text box.
    static std::vector<QStringList> textBoxes(pugi::xml_node body)
    {
        std::vector<QStringList> boxes;
        for (pugi::xpath_node box : body.select_nodes(".//w:txbxContent")) {
            QStringList paragraphs;
            // Direct children only, one string per paragraph. The texts of its runs are joined, so
            // a placeholder split over runs reads as one piece.
            for (pugi::xml_node p : box.node().children("w:p")) {
                QString text;
                for (pugi::xpath_node t : p.select_nodes(".//w:t"))
                    text += QString::fromUtf8(t.node().text().get());
                paragraphs << text;
            }
            boxes.push_back(paragraphs);
        }
        return boxes;
    }

    pugi::xml_document saved;
};

TEST_F(WordEditingTest, TextBoxReplacementReplacesEveryOccurrenceInBothCopiesOnly)
{
    // The main text and both copies of the text box hold the placeholder, so the checks can tell
    // which of them a call touched.
    addDocument(kTextBoxes);
    // Case is ignored, a placeholder split over runs is found, and the
    // value (which holds the placeholder) is not searched again.
    EXPECT_EQ(WordApp.Find_repAuto(QStringLiteral("#ФИО&"), QStringLiteral("Иванов\r#ФИО&")), 4);
    // Find_repAuto leaves the main text alone. The second paragraph holds nothing but the text
    // box, whose text is not counted, hence the empty line after the \n.
    EXPECT_EQ(WordApp.ActiveDocument.document().text(), QStringLiteral("Главный текст: #ФИО&\n"));

    const std::vector<QStringList> boxes = textBoxes(savedBody());
    // Each box starts as "#ФИО& и #фио&". Both occurrences become "Иванов", a paragraph break and
    // "#ФИО&", which gives three paragraphs with " и " in the middle one. Two occurrences in two
    // copies make the count of 4.
    const QStringList expected{QStringLiteral("Иванов"), QStringLiteral("#ФИО& и Иванов"), QStringLiteral("#ФИО&")};
    // Fatal on a wrong count, because the next lines index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], expected);
    EXPECT_EQ(boxes[1], expected);
    // The value takes the format of the placeholder's first character.
    const pugi::xml_node firstRun = saved.select_node("//w:txbxContent/w:p/w:r").node();
    EXPECT_TRUE(firstRun.child("w:rPr").child("w:b"));

    EXPECT_EQ(WordApp.Find_repAuto(QStringLiteral("#нет&"), QStringLiteral("x")), 0);
    // The counterpart of Find_repAuto: this call reaches the placeholder in the main text that the
    // earlier one passed over.
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Петров")));
    EXPECT_EQ(WordApp.ActiveDocument.document().text(), QStringLiteral("Главный текст: Петров\n"));
}

TEST_F(WordEditingTest, TypedTextBecomesATableWithSizedColumnsAndBorders)
{
    addDocument(kEmpty);
    // The size is set before typing, so the inserted text takes it. It is looked for again in the
    // saved run at the end of the test.
    WordApp.Selection.Font.Size = 14;
    EXPECT_DOUBLE_EQ(double(WordApp.Selection.Font.Size), 14);
    WordApp.Selection.InsertAfter(QStringLiteral("№\tФамилия\tИмя\r"));
    // The second insertion carries on after the first. Tabs part the cells and \r the rows, so the
    // text makes three rows; the last has only two fields and no closing \r.
    WordApp.Selection.InsertAfter(QStringLiteral("1\tИванов\tИван\r2\tПетров"));
    office::word::Table table = WordApp.ActiveDocument.Content().ConvertToTable();
    // The widest row sets the number of columns; the short third row does not reduce it.
    EXPECT_EQ(table.columnCount(), 3);
    // Widths are given in points and saved in twentieths of a point: 30 becomes 600 and 75 becomes
    // 1500 in the grid below.
    table.Columns(1).Width = 30;
    for (int column = 2; column <= 3; ++column)
        table.Columns(column).Width = 75;
    // The indexes 1 to 6 stand for top, left, bottom, right, inner horizontal and inner vertical,
    // as the saved border names show. Line style 1 is saved as "single".
    for (int border = 1; border <= 6; ++border)
        table.Borders(border).LineStyle = 1;

    // Rows and columns count from 1. The table is fetched anew from the document, which shows that
    // the changes went into it and not only into the `table` handle.
    EXPECT_EQ(QString(WordApp.ActiveDocument.Tables(1).Cell(1, 2).Range.Text), QStringLiteral("Фамилия"));
    EXPECT_EQ(QString(WordApp.ActiveDocument.Tables(1).Cell(2, 3).Range.Text), QStringLiteral("Иван"));
    EXPECT_EQ(QString(WordApp.ActiveDocument.Tables(1).Cell(3, 2).Range.Text), QStringLiteral("Петров"));
    EXPECT_EQ(QString(WordApp.ActiveDocument.Tables(1).Cell(3, 3).Range.Text), QString());  // filled up

    const pugi::xml_node body = savedBody();
    const pugi::xml_node tbl = body.child("w:tbl");
    ASSERT_TRUE(tbl);
    // The table takes the place of the typed paragraphs, with nothing left before it. A paragraph
    // has to follow it, and the section properties still close the body.
    EXPECT_STREQ(body.first_child().name(), "w:tbl");
    EXPECT_STREQ(tbl.next_sibling().name(), "w:p");
    EXPECT_STREQ(body.last_child().name(), "w:sectPr");
    std::vector<int> grid;
    for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol"))
        grid.push_back(col.attribute("w:w").as_int());
    EXPECT_EQ(grid, (std::vector<int>{600, 1500, 1500}));
    // The width is written twice, in the grid and in the cells, and the two have to agree.
    EXPECT_EQ(tbl.child("w:tr").child("w:tc").child("w:tcPr").child("w:tcW").attribute("w:w").as_int(), 600);
    EXPECT_STREQ(tbl.child("w:tblPr").child("w:tblLayout").attribute("w:type").value(), "fixed");
    QStringList borders;
    for (pugi::xml_node b : tbl.child("w:tblPr").child("w:tblBorders").children())
        borders << QString::fromUtf8(b.name()) + QLatin1Char('=') + QString::fromUtf8(b.attribute("w:val").value());
    EXPECT_EQ(borders, (QStringList{"w:top=single", "w:left=single", "w:bottom=single", "w:right=single",
                                    "w:insideH=single", "w:insideV=single"}));
    // The second cell of the second row, "Иванов". Font sizes are saved in half-points, so 14
    // points read as 28.
    const pugi::xml_node run = tbl.child("w:tr").next_sibling("w:tr").child("w:tc").next_sibling("w:tc").child("w:p").child("w:r");
    EXPECT_EQ(run.child("w:rPr").child("w:sz").attribute("w:val").as_int(), 28);

    // One step past each limit: a seventh border, a line style that is not supported, and a fourth
    // column in a table of three.
    EXPECT_THROW(table.Borders(7).LineStyle = 1, OfficeError);
    EXPECT_THROW(table.Borders(1).LineStyle = 8, OfficeError);
    EXPECT_THROW(table.Columns(4).Width = 10, OfficeError);
    // The text is a table now: there is nothing left to convert.
    EXPECT_THROW(WordApp.ActiveDocument.Content().ConvertToTable(), OfficeError);
}

}  // namespace
