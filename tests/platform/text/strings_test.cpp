/*
 * Checks word capitalization, replacing and deleting substrings, and picking a word by its number,
 * largely on Cyrillic text. Replacing returns a new string, while deleting changes its argument in
 * place and returns how many pieces it removed. An empty search text must leave the input as it
 * was in both. Each test stands alone and shares no data with the others.
 */
#include "platform/text/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, CapitalizeWord)
{
    EXPECT_EQ(text::capitalizeWord(QStringLiteral("иВАНОВ")), QStringLiteral("Иванов"));
    // Ё lies outside the contiguous range А to Я in Unicode, so case conversion by a fixed offset
    // would miss it.
    EXPECT_EQ(text::capitalizeWord(QStringLiteral("ёЛКИН")), QStringLiteral("Ёлкин"));
    EXPECT_EQ(text::capitalizeWord(QStringLiteral("я")), QStringLiteral("Я"));
    // A hyphen does not start a new word: the second half of a double name becomes lower case.
    EXPECT_EQ(text::capitalizeWord(QStringLiteral("петров-ВОДКИН")), QStringLiteral("Петров-водкин"));
    EXPECT_EQ(text::capitalizeWord(QString()), QString());
}

TEST(Strings, ReplaceAllIgnoresCase)
{
    EXPECT_EQ(
        text::replaceAllIgnoreCase(QStringLiteral("Where X and x, XX"), QStringLiteral("x"), QStringLiteral("yy")),
        QStringLiteral("Where yy and yy, yyyy"));
    EXPECT_EQ(
        text::replaceAllIgnoreCase(QStringLiteral("ГОРОД город Город"), QStringLiteral("город"), QStringLiteral("г.")),
        QStringLiteral("г. г. г."));
    EXPECT_EQ(text::replaceAllIgnoreCase(QStringLiteral("abc"), QString(), QStringLiteral("z")), QStringLiteral("abc"));
}

TEST(Strings, DeleteAllIsCaseSensitiveAndCounts)
{
    QString s = QStringLiteral("a--b--c-Д--");
    EXPECT_EQ(text::deleteAll(s, QStringLiteral("--")), 3);
    EXPECT_EQ(s, QStringLiteral("abc-Д"));
    QString t = QStringLiteral("Aaa");
    EXPECT_EQ(text::deleteAll(t, QStringLiteral("A")), 1);
    EXPECT_EQ(t, QStringLiteral("aa"));
    QString overlapping = QStringLiteral("aaaaa");
    // Matches are taken from left to right without overlap: aaaaa holds two pairs, and one letter
    // remains.
    EXPECT_EQ(text::deleteAll(overlapping, QStringLiteral("aa")), 2);
    EXPECT_EQ(overlapping, QStringLiteral("a"));
    QString u = QStringLiteral("xyz");
    EXPECT_EQ(text::deleteAll(u, QString()), 0);
    EXPECT_EQ(u, QStringLiteral("xyz"));
}

// Words count from 1, and each character of the delimiter string separates on its own. B20.1-B24
// split at .- gives B20, 1 and B24. A number below 1 or past the last word gives an empty string,
// and without delimiters the whole text is word 1.
TEST(Strings, WordNSkipsEmptyWords)
{
    struct Case {
        int n;
        const char* source;
        const char* delimiters;
        const char* expected;
    };
    const Case cases[] = {
        {1, "Иванов Иван Иванович", " ", "Иванов"},
        {3, "Иванов Иван Иванович", " ", "Иванович"},
        {4, "Иванов Иван Иванович", " ", ""},
        {2, "  ;a;; ,b c", " ;,", "b"},  // leading and adjacent delimiters count as one
        {3, "  ;a;; ,b c", " ;,", "c"},
        {1, ";;;", ";", ""},
        {1, "", " ", ""},
        {0, "a b", " ", ""},
        {1, "word", "", "word"},
        {2, "B20.1-B24", ".-", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::wordN(c.n, QString::fromUtf8(c.source), QString::fromUtf8(c.delimiters)),
                  QString::fromUtf8(c.expected))
            << c.n << " of \"" << c.source << "\"";
    }
}

}  // namespace
