/*
 * Checks filling a Word template through the global WordApp: replacing placeholders, writing table
 * cells, and showing the finished document. Each test starts with a document made from the same
 * sample template, changes it, and then looks at its plain text or saves it and inspects the XML
 * of the written package. The plain text shows what was replaced and where paragraphs begin; the
 * XML shows whether formatting survived. Expected line numbers and texts depend on the contents of
 * the sample template, so a change to it has to be matched here.
 */
#include "office_fixture.h"

#include "platform/office/office_error.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"

#include <QFileInfo>
#include <pugixml.hpp>

namespace {

using office::OfficeError;

// Holds the setup shared by these tests and the helpers that read a document back. Nodes handed
// out by the helpers live in `saved`.
class WordTest : public OfficeTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that the output folder and the recording opener are in
        // place before the application exists.
        OfficeTest::SetUp();
        WordApp = office::WordApplication::Create();
        // These two settings are looked for again in the saved word/settings.xml by the test of
        // the end sequence.
        WordApp.Options.CheckSpellingAsYouType = false;
        WordApp.Options.CheckGrammarAsYouType = false;
        WordApp.Application().Documents.Add(templatePath(QStringLiteral("Образец документа.dotx")));
    }
    void TearDown() override
    {
        // Empties the global application while the folder and opener of the test are still set;
        // otherwise its document would carry over into the next test.
        WordApp = office::WordApplication();
        OfficeTest::TearDown();
    }
    office::WordDocument& document() { return WordApp.ActiveDocument.document(); }
    QStringList lines() { return document().text().split(u'\n'); }

    // The main part of the document as written to a file.
    pugi::xml_node savedBody()
    {
        const QString file = path(QStringLiteral("out.docx"));
        document().save(file);
        const QByteArray xml = office::Package::load(file).part(QStringLiteral("word/document.xml"));
        // The extra flag keeps text made of spaces alone when it is the only child of its element.
        // By default pugixml drops it, and a run holding a single space would look empty to the
        // checks. Loading again invalidates nodes from an earlier call.
        EXPECT_TRUE(
            saved.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata_single));
        return saved.child("w:document").child("w:body");
    }
    // The paragraph of the saved body whose text starts with `start`.
    pugi::xml_node paragraphStartingWith(pugi::xml_node body, const QString& start)
    {
        // Looks only at paragraphs directly in the body, not those in table cells. The first match
        // wins.
        for (pugi::xml_node p : body.children("w:p")) {
            QString text;
            for (pugi::xpath_node t : p.select_nodes(".//w:t"))
                text += QString::fromUtf8(t.node().text().get());
            if (text.startsWith(start))
                return p;
        }
        // A null node means not found. pugixml lets callers go on reading from it and yields empty
        // results, so tests assert the paragraph where it matters.
        return pugi::xml_node();
    }
    static QString runTextOf(pugi::xml_node run)
    {
        QString text;
        for (pugi::xml_node t : run.children("w:t"))
            text += QString::fromUtf8(t.text().get());
        return text;
    }

    pugi::xml_document saved;
};

TEST_F(WordTest, PlaceholderSplitAcrossRunsTakesTheFormatOfItsFirstCharacter)
{
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#Организация&"), QStringLiteral("ГБУЗ «Центр СПИД»")));
    EXPECT_EQ(lines()[0], QStringLiteral("Организация: ГБУЗ «Центр СПИД»"));

    const pugi::xml_node p = paragraphStartingWith(savedBody(), QStringLiteral("Организация"));
    ASSERT_TRUE(p);
    bool found = false;
    // The value has to sit in one run by itself: a run that also held "Организация: " would not
    // compare equal.
    for (pugi::xml_node r : p.children("w:r"))
        if (runTextOf(r) == QStringLiteral("ГБУЗ «Центр СПИД»")) {
            found = true;
            EXPECT_TRUE(r.child("w:rPr").child("w:b"));
        }
    EXPECT_TRUE(found);
    // The runs the placeholder was spread over are gone, not left empty.
    for (pugi::xml_node r : p.children("w:r"))
        EXPECT_FALSE(runTextOf(r).isEmpty());
}

TEST_F(WordTest, OnlyTheFirstOccurrenceInTheMainTextIsReplacedCaseIgnored)
{
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Иванов Иван Иванович")));
    // The second placeholder on the line differs only in case. The first call leaves it, and the
    // second call, with the same search text, takes it.
    EXPECT_EQ(lines()[1], QStringLiteral("Пациент: Иванов Иван Иванович (#фио&)"));
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Иванов И.И.")));
    EXPECT_EQ(lines()[1], QStringLiteral("Пациент: Иванов Иван Иванович (Иванов И.И.)"));
    // The header and the text box are not part of the main text.
    EXPECT_FALSE(WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("лишний")));
    EXPECT_FALSE(WordApp.Find_rep(QStringLiteral("\tКонец"), QStringLiteral("лишний")));  // texts of runs only
    const QString file = path(QStringLiteral("out.docx"));
    document().save(file);
    // The ampersand of the placeholder is escaped in XML, so the raw part text is searched for
    // "&amp;".
    EXPECT_TRUE(partText(file, QStringLiteral("word/header1.xml")).contains(QStringLiteral("#ФИО&amp;")));
    EXPECT_TRUE(partText(file, QStringLiteral("word/document.xml"))
                    .contains(QStringLiteral("<w:txbxContent><w:p><w:r><w:t>#ФИО&amp;")));
}

TEST_F(WordTest, ValueHoldingALaterPlaceholderIsFilledByTheLaterReplacement)
{
    WordApp.Find_rep(QStringLiteral("#Диагноз&"), QStringLiteral("B20 от #Дата&"));
    WordApp.Find_rep(QStringLiteral("#Дата&"), QStringLiteral("01.02.2010"));
    EXPECT_EQ(lines()[2], QStringLiteral("Диагноз: B20 от 01.02.2010."));
    EXPECT_EQ(lines()[4], QStringLiteral("Дата: (#Дата&)"));
}

TEST_F(WordTest, CarriageReturnsInAValueStartParagraphsLikeThePlaceholders)
{
    // The leading \r leaves "Диагноз: " alone in its paragraph, and \r\n counts as one break, not
    // two. The full stop after the placeholder moves to the end of the last new paragraph.
    WordApp.Find_rep(QStringLiteral("#Диагноз&"), QStringLiteral("\rB20.3 ВИЧ-инфекция\r\nОсложнения: нет"));
    const QStringList text = lines();
    EXPECT_EQ(text.mid(2, 3), (QStringList{QStringLiteral("Диагноз: "), QStringLiteral("B20.3 ВИЧ-инфекция"),
                                           QStringLiteral("Осложнения: нет.")}));
    // Two new paragraphs push this line from 3 to 5.
    EXPECT_EQ(text[5], QStringLiteral("Полис: #p1#p2#p3 #p10 #p11"));

    const pugi::xml_node body = savedBody();
    for (const QString& start : {QStringLiteral("Диагноз"), QStringLiteral("B20.3"), QStringLiteral("Осложнения")}) {
        const pugi::xml_node p = paragraphStartingWith(body, start);
        ASSERT_TRUE(p) << start.toStdString();
        // The added paragraphs repeat the alignment and first-line indent of the one that held the
        // placeholder.
        EXPECT_STREQ(p.child("w:pPr").child("w:jc").attribute("w:val").value(), "both");
        EXPECT_STREQ(p.child("w:pPr").child("w:ind").attribute("w:firstLine").value(), "709");
    }
    const pugi::xml_node second = paragraphStartingWith(body, QStringLiteral("B20.3"));
    EXPECT_TRUE(second.child("w:r").child("w:rPr").child("w:i"));
    // The text after the placeholder keeps its own format.
    const pugi::xml_node last = paragraphStartingWith(body, QStringLiteral("Осложнения"));
    EXPECT_EQ(runTextOf(last.last_child()), QStringLiteral("."));
    EXPECT_FALSE(last.last_child().child("w:rPr").child("w:i"));
}

TEST_F(WordTest, EmptyValueRemovesThePlaceholder)
{
    // A null value is a valid replacement: the call still reports success, and the text around the
    // placeholder stays, brackets and trailing space included.
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#Дата&"), QString()));
    EXPECT_EQ(lines()[4], QStringLiteral("Дата: ()"));
    EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#Организация&"), QString()));
    EXPECT_EQ(lines()[0], QStringLiteral("Организация: "));
}

TEST_F(WordTest, NumberedPlaceholdersWithoutAmpersandAreFilledInAscendingOrder)
{
    const QStringList digits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")};
    // #p1 is also the beginning of #p10 and #p11. It stands before them in the text, so the first
    // match for it is the right one, and by the time 10 and 11 are filled the short ones are gone.
    const int numbers[] = {1, 2, 3, 10, 11};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(WordApp.Find_rep(QStringLiteral("#p%1").arg(numbers[i]), digits[i]));
    EXPECT_EQ(lines()[3], QStringLiteral("Полис: 123 4 5"));
}

TEST_F(WordTest, TableCellsAreWrittenByRowAndByColumnInTheCellsFormat)
{
    auto& doc = WordApp.ActiveDocument;
    // Rows(r).Cells(n) counts the cells present in a row, while Columns(c).Cells(n) goes by the
    // column. In row 2 the first cell covers columns 1 and 2, so column 3 is that row's second
    // cell, and both ways lead to "Y".
    doc.Tables(1).Rows(1).Cells(2).Range.Text = "Х";
    doc.Tables(1).Columns(3).Cells(2).Range.Text = "Y";  // row 2 starts with a cell over two columns
    doc.Tables(2).Columns(1).Cells(1).Range.Text = "0";
    // A \r in a cell's text is read back as \r, not as the \n that the text of the document uses.
    doc.Tables(1).Cell(1, 3).Range.Text = "строка 1\rстрока 2";
    EXPECT_EQ(QString(doc.Tables(1).Cell(2, 1).Range.Text), QStringLiteral("А2"));
    EXPECT_EQ(QString(doc.Tables(1).Rows(2).Cells(2).Range.Text), QStringLiteral("Y"));
    EXPECT_EQ(QString(doc.Tables(2).Columns(2).Cells(1).Range.Text), QStringLiteral("."));
    EXPECT_EQ(QString(doc.Tables(1).Cell(1, 3).Range.Text), QStringLiteral("строка 1\rстрока 2"));
    // The sample has two tables, and the first has two rows; one past either is an error.
    EXPECT_THROW(doc.Tables(3), OfficeError);
    EXPECT_THROW(doc.Tables(1).Rows(3).Cells(1), OfficeError);
    EXPECT_THROW(doc.Tables(1).Columns(2).Cells(2), OfficeError);  // inside the spanning cell

    const pugi::xml_node body = savedBody();
    const pugi::xml_node cell = body.child("w:tbl").child("w:tr").child("w:tc").next_sibling("w:tc");
    // Writing a cell changes its text only: the run stays bold, the paragraph centred, and the
    // cell keeps its width.
    EXPECT_EQ(runTextOf(cell.child("w:p").child("w:r")), QStringLiteral("Х"));
    EXPECT_TRUE(cell.child("w:p").child("w:r").child("w:rPr").child("w:b"));
    EXPECT_STREQ(cell.child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value(), "center");
    EXPECT_TRUE(cell.child("w:tcPr").child("w:tcW"));
}

TEST_F(WordTest, EndSequenceShowsAPrivateDocumentMadeFromTheTemplate)
{
    WordApp.Find_rep(QStringLiteral("#ФИО&"), QStringLiteral("Петров П.П."));
    // Equal ends make an empty selection, a cursor after the first character.
    WordApp.ActiveDocument.Range(1, 1).Select();
    EXPECT_EQ(document().selectionStart(), 1);
    EXPECT_EQ(document().selectionEnd(), 1);
    // Setting Visible writes the document to the output folder and passes its path to the opener,
    // which the fixture only records.
    WordApp.Visible = true;

    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.front());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("Образец документа ")));
    EXPECT_EQ(file.suffix(), QStringLiteral("docx"));
    EXPECT_EQ(posixMode(file.filePath()), 0600u);
    // The package came from a template, so its main part has to be declared as a document to suit
    // the docx suffix.
    EXPECT_TRUE(partText(file.filePath(), QStringLiteral("[Content_Types].xml"))
                    .contains(QStringLiteral("wordprocessingml.document.main+xml")));
    const QString settings = partText(file.filePath(), QStringLiteral("word/settings.xml"));
    // The order counts as well as the presence: the schema fixes the sequence of settings, and
    // both switches belong before defaultTabStop.
    EXPECT_TRUE(
        settings.contains(QStringLiteral("<w:hideSpellingErrors/><w:hideGrammaticalErrors/><w:defaultTabStop")));
    EXPECT_EQ(office::WordDocument::fromTemplate(file.filePath())->text().split(u'\n')[1],
              QStringLiteral("Пациент: Петров П.П. (#фио&)"));
    EXPECT_THROW(WordApp.ActiveDocument.Range(0, 100000).Select(), OfficeError);
}

TEST_F(WordTest, MissingOrForeignTemplateIsAnErrorThatNamesTheFile)
{
    for (const QString& bad :
         {path(QStringLiteral("Осмотр.dotx")), templatePath(QStringLiteral("Образец отчёта.xltx"))}) {
        try {
            WordApp.Documents.Add(bad);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const OfficeError& e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.what();
        }
    }
    // An application that was never given a document refuses the replacement instead of reporting
    // that nothing was found.
    EXPECT_THROW(office::WordApplication().Find_rep(QStringLiteral("#a&"), QString()), OfficeError);
}

}  // namespace
