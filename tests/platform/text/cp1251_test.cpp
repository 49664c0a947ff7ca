/*
 * Checks the conversion between Windows-1251 bytes and Unicode text in both directions. Decoding
 * is compared byte by byte with iconv, and encoding is then checked against the bytes that the
 * text was decoded from. Longer texts are cut at many offsets and lengths, because runs of
 * characters may be encoded in blocks. Text that does not fit the table has to be reported by
 * fitsCp1251() and refused by toCp1251() with an error naming the character.
 */
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The system C library's own Windows-1251 table, an independent reference.
QString decodeWithIconv(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    // iconv moves these pointers and lowers the counts as it works, so it gets copies and the
    // arrays stay reachable.
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // The unused space gives the length: "А" (0xC0) takes two bytes of UTF-8, leaving 6 of 8. An
    // explicit length also keeps byte 0 as a character instead of ending the string there.
    return rc == size_t(-1) ? QString() : QString::fromUtf8(out, sizeof out - outLeft);
}

TEST(Cp1251, EveryByteDecodesAsTheSystemTableAndEncodesBack)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString decoded = text::fromCp1251(byte);
        ASSERT_EQ(decoded.size(), 1) << b;
        const QString expected = decodeWithIconv(static_cast<unsigned char>(b));
        // This byte has no character in the table, so the iconv result is not used for it. It
        // still has to encode back to itself below.
        if (b == 0x98)
            EXPECT_EQ(decoded.at(0).unicode(), 0x0098) << "the unassigned byte keeps its value";
        else
            EXPECT_EQ(decoded, expected) << "byte " << b;
        EXPECT_EQ(text::toCp1251(decoded), byte) << "byte " << b;
    }
}

TEST(Cp1251, CyrillicAlphabetAndSignsRoundTrip)
{
    const QString upper = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    const QString lower = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    const QString signs = QStringLiteral("№ «»–—„“”€");
    for (const QString& s : {upper, lower, signs}) {
        EXPECT_TRUE(text::fitsCp1251(s));
        EXPECT_EQ(text::fromCp1251(text::toCp1251(s)), s);
    }
    // These three lie outside the unbroken run from А to я, which takes 0xC0 to 0xFF; the next
    // line checks both ends of that run.
    EXPECT_EQ(text::toCp1251(QStringLiteral("Ёё№")), QByteArray("\xA8\xB8\xB9"));
    EXPECT_EQ(text::toCp1251(QStringLiteral("Ая")), QByteArray("\xC0\xFF"));
}

TEST(Cp1251, LongTextsEncodeAsTheirCharactersAtEveryOffset)
{
    // Every byte's character, and the characters at the edges of the ranges
    // that are encoded a block of characters at a time.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    bytes.append("\x7F\xC0\xFF\x8F\xB8");
    // A street as the register writes them, each character encoded alone.
    for (const QChar ch : QStringLiteral(" Преображенская улица, д. 15"))
        bytes.append(text::toCp1251(QString(ch)));
    // Each byte gives one character, so a position in `all` is the same position in `bytes`, and
    // equal slices can be compared directly.
    const QString all = text::fromCp1251(bytes);
    for (qsizetype from = 0; from < 24; ++from)
        for (const qsizetype length : {qsizetype(7), qsizetype(8), qsizetype(9), qsizetype(17), all.size() - from})
            ASSERT_EQ(text::toCp1251(all.mid(from, length)), bytes.mid(from, length)) << from << " " << length;
}

TEST(Cp1251, ACharacterOutsideTheTableIsFoundWhereverItStands)
{
    // Just outside the ranges: U+0080 follows ASCII, U+0450 follows я.
    for (const char16_t outside : {char16_t(0x0080), char16_t(0x0450), char16_t(0x040D)}) {
        // The sample text has 20 characters, so the bad one stands at each position once, first
        // and last included.
        for (int at = 0; at < 20; ++at) {
            QString s = QStringLiteral("Преображенская улица");
            s[at] = QChar(outside);
            EXPECT_FALSE(text::fitsCp1251(s));
            EXPECT_THROW(text::toCp1251(s), text::EncodingError) << int(outside) << " at " << at;
        }
    }
}

TEST(Cp1251, EmptyTextIsEmpty)
{
    // Null input gives an empty result in both directions and is no error.
    EXPECT_TRUE(text::toCp1251(QString()).isEmpty());
    EXPECT_TRUE(text::fromCp1251(QByteArray()).isEmpty());
}

TEST(Cp1251, UnencodableCharacterIsAnErrorNamingIt)
{
    struct Case {
        QString text;
        QString named;
    };
    const Case cases[] = {
        {QStringLiteral("Иванов 中"), QStringLiteral("«中» (U+4E2D)")},
        {QStringLiteral("ok 😀 ok"), QStringLiteral("«😀» (U+1F600)")},
        {QStringLiteral("Ω"), QStringLiteral("«Ω» (U+03A9)")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(text::fitsCp1251(c.text));
        try {
            text::toCp1251(c.text);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const text::EncodingError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
    }
}

}  // namespace
