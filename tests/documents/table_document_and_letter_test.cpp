// The table document written from scratch and the examination letter in
// RTF, read back from the files they produce.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/examination_letter.h"
#include "documents/table_document.h"
#include "platform/db/query.h"
#include "platform/office/package.h"
#include "platform/office/word.h"
#include "platform/office/word_tables.h"
#include "platform/text/cp1251.h"

#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>
#include <vector>

namespace {

using namespace documents;

// The text of an RTF file as a reader shows it: groups of the header
// skipped, "\par" a line break, "\tab" a tab, "\'hh" a Windows-1251
// character, "\uN?" a UTF-16 unit, escaped "\", "{" and "}" themselves,
// other control words and their delimiting blank dropped.
QString rtfPlainText(const QByteArray& rtf)
{
    QString text;
    QByteArray bytes;  // Windows-1251 bytes not decoded yet
    // Has to run before anything is added to text directly; otherwise a break or a Unicode
    // character would land ahead of the bytes that precede it.
    const auto flush = [&] {
        text += text::fromCp1251(bytes);
        bytes.clear();
    };
    int depth = 0;
    int skipFrom = -1;  // the depth of a header group being skipped
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            // depth is already raised, so skipFrom is the level of the font table itself. The
            // closing brace of a nested font entry is one level deeper and does not end the
            // skipping.
            if (rtf.mid(i, 9) == "{\\fonttbl")
                skipFrom = depth;
            continue;
        }
        if (c == '}') {
            // Compared before depth is lowered, so that the brace closing the skipped group is
            // matched at the group's own level.
            if (depth == skipFrom)
                skipFrom = -1;
            --depth;
            continue;
        }
        // Raw line ends in the file are layout of the RTF source and not text; breaks come from
        // "\par" alone.
        if (skipFrom >= 0 || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            bytes += next;
            ++i;
        } else if (next == '\'') {
            bytes += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
            // Three here and one from the loop step over the whole "\'hh".
            i += 3;
        } else {
            qsizetype end = i + 1;
            while (end < rtf.size() && (std::isalpha(uchar(rtf[end])) || rtf[end] == '-' || std::isdigit(uchar(rtf[end]))))
                ++end;
            const QByteArray word = rtf.mid(i + 1, end - i - 1);
            // One blank belongs to the control word; a second one would be text and is kept.
            if (end < rtf.size() && rtf[end] == ' ')
                ++end;
            flush();
            if (word == "par")
                text += u'\n';
            else if (word == "tab")
                text += u'\t';
            else if (word.startsWith('u') && word.size() > 1) {
                // The number is a signed 16-bit value, so units above 32767 are written negative:
                // -10179 is 0xD83D and -8704 is 0xDE00, which together make one emoji.
                text += QChar(char16_t(word.mid(1).toShort()));
                ++end;  // the fallback character
            }
            i = end - 1;
        }
    }
    flush();
    return text;
}

class LetterTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // RtfText is shared and collects the letter across calls, so text left by another test
        // would show up at the start of this one. TearDown clears it again for the tests that
        // follow.
        RtfText.clear();
        openCard();
    }
    void TearDown() override
    {
        RtfText.clear();
        WordApplication1 = office::WordApplication();
        DocumentsTest::TearDown();
    }
};

TEST(RtfEscapingTest, TextIsEscapedForTheLettersCodePage)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"plain", "plain"},
        {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"Ёжик ё", "\\'a8\\'e6\\'e8\\'ea \\'b8"},
        {"Ω", "\\u937?"},
        {QString::fromUtf8("😀"), "\\u-10179?\\u-8704?"},
        {"1\r\n2\r3\n4\t5", "1 \\par 2 \\par 3 \\par 4\\tab 5"},
        {QStringLiteral("\x01x\x1f"), "x"},
    };
    for (const auto& [text, rtf] : cases)
        EXPECT_EQ(rtfEscaped(text), rtf) << text.toStdString();
}

TEST_F(LetterTest, ExaminationLetterIsRtfThatReadsBack)
{
    // PRINT_OSMOTR adds the examination the query stands on to the letter, and Zap_Word then
    // produces one file with both, in the order of the calls.
    ASSERT_TRUE(dm->IBQuery29.locate("N_OSM", {1}));
    PRINT_OSMOTR();
    ASSERT_TRUE(dm->IBQuery29.locate("N_OSM", {3}));
    PRINT_OSMOTR();
    Zap_Word();
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.front());
    EXPECT_TRUE(file.fileName().startsWith("ZAREM "));
    EXPECT_EQ(file.suffix(), "rtf");
    EXPECT_EQ(int(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
    EXPECT_TRUE(RtfText.isEmpty());  // the next letter starts anew

    QFile rtf(file.filePath());
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtf.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"));
    EXPECT_TRUE(bytes.endsWith("}"));
    // The cast matters where char is signed: a byte such as 0xC0 would be negative and pass as
    // less than 0x80.
    for (const char c : bytes)
        EXPECT_LT(uchar(c), 0x80) << "a character left unescaped";
    // The blank that starts a sign ends the "\par" before it, as RTF reads it.
    const QString diagnoses = "\n\n\n Диагноз - ВИЧ-инфекция с проявлениями вирусных инфекций стадия 4Б, \nфаза "
                              "прогрессирования. \nСтадия: 4Б;\nОсложнения - кандидозХронический вирусный гепатит. "
                              "\nФаза: ремиссия; Сопутствующая патология - Гипертоническая болезнь \nII стадии\n";
    EXPECT_EQ(rtfPlainText(bytes),
              " Иванов Иван Иванович\n12.01.2024\nСостояние удовлетворительное. \nЖалоб нет.. " + diagnoses
                  + " Иванов Иван Иванович\n01.02.2024\nОсмотр после выписки. " + diagnoses);
}

TEST_F(LetterTest, TableDocumentTypedThenConverted)
{
    // Tabs separate cells and "\r" ends a row. The last row comes with _End_Word and has no "\r",
    // so the result is three rows and not four.
    _Start_Word("№\tФамилия\tИмя\r1\tИванов\tИван\r");
    _End_Word("2\tПетров\tПётр");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.front()).fileName().startsWith("Normal "));
    const auto doc = office::WordDocument::fromTemplate(opened.front());
    const pugi::xml_node table = doc->table(1);
    ASSERT_EQ(office::word::rowCount(table), 3);
    EXPECT_EQ(office::word::cellText(office::word::cellInRow(table, 1, 2)), "Фамилия");
    EXPECT_EQ(office::word::cellText(office::word::cellInRow(table, 3, 3)), "Пётр");
    std::vector<int> widths;
    for (pugi::xml_node col : table.child("w:tblGrid").children("w:gridCol"))
        widths.push_back(col.attribute("w:w").as_int());
    // Grid widths are in twentieths of a point: 600 is 30 points and 1500 is 75.
    EXPECT_EQ(widths, (std::vector<int>{600, 1500, 1500}));
    int borders = 0;
    for (pugi::xml_node border : table.child("w:tblPr").child("w:tblBorders").children())
        borders += std::string_view(border.attribute("w:val").value()) == "single";
    // Six lines make a full grid: the four outer edges and the inner horizontal and vertical ones.
    EXPECT_EQ(borders, 6);
    EXPECT_EQ(table.select_node(".//w:sz").node().attribute("w:val").as_int(), 28);  // 14 points
}

}  // namespace
