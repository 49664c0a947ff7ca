#include "platform/text/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

namespace {

// Characters of the bytes 0x80..0xFF. Byte 0x98 has no character in
// Windows-1251; like Windows itself we map it to the C1 control U+0098, so
// that every byte decodes to something and encodes back to the same byte.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,  // 80
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,  // 88
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,  // 90
    0x0098,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,  // 98
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,  // A0
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,  // A8
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,  // B0
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,  // B8
    // C0..FF: А..я in alphabetical order
    0x0410,
    0x0411,
    0x0412,
    0x0413,
    0x0414,
    0x0415,
    0x0416,
    0x0417,
    0x0418,
    0x0419,
    0x041A,
    0x041B,
    0x041C,
    0x041D,
    0x041E,
    0x041F,
    0x0420,
    0x0421,
    0x0422,
    0x0423,
    0x0424,
    0x0425,
    0x0426,
    0x0427,
    0x0428,
    0x0429,
    0x042A,
    0x042B,
    0x042C,
    0x042D,
    0x042E,
    0x042F,
    0x0430,
    0x0431,
    0x0432,
    0x0433,
    0x0434,
    0x0435,
    0x0436,
    0x0437,
    0x0438,
    0x0439,
    0x043A,
    0x043B,
    0x043C,
    0x043D,
    0x043E,
    0x043F,
    0x0440,
    0x0441,
    0x0442,
    0x0443,
    0x0444,
    0x0445,
    0x0446,
    0x0447,
    0x0448,
    0x0449,
    0x044A,
    0x044B,
    0x044C,
    0x044D,
    0x044E,
    0x044F,
};

// The whole byte -> character table, so decoding is one lookup per byte.
constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 128; ++b)
        table[b] = char16_t(b);
    for (int b = 0; b < 128; ++b)
        table[128 + b] = kUpperHalf[b];
    return table;
}
constexpr auto kDecode = makeDecodeTable();

struct Reverse {
    char16_t ch;
    unsigned char byte;
};

// The upper half sorted by character, for a binary search when encoding.
constexpr std::array<Reverse, 128> makeEncodeTable()
{
    std::array<Reverse, 128> table{};
    for (int b = 0; b < 128; ++b)
        table[b] = {kUpperHalf[b], static_cast<unsigned char>(128 + b)};
    std::sort(table.begin(), table.end(), [](Reverse a, Reverse b) { return a.ch < b.ch; });
    return table;
}
constexpr auto kEncode = makeEncodeTable();

// The bytes of the characters below U+0460 (ASCII, Latin-1 signs and the
// Cyrillic block), -1 where Windows-1251 has none: one look-up per character
// for nearly every character of the register's texts.
constexpr char16_t kLowCharacters = 0x0460;
constexpr std::array<std::int16_t, kLowCharacters> makeLowEncodeTable()
{
    std::array<std::int16_t, kLowCharacters> table{};
    for (auto& b : table)
        b = -1;
    for (int c = 0; c < 128; ++c)
        table[c] = std::int16_t(c);
    for (int b = 0; b < 128; ++b)
        if (kUpperHalf[b] < kLowCharacters)
            table[kUpperHalf[b]] = std::int16_t(128 + b);
    return table;
}
constexpr auto kEncodeLow = makeLowEncodeTable();

// The byte of a character from U+0460 on, or -1 when Windows-1251 has none.
int highByteOf(char16_t ch)
{
    const auto it =
        std::lower_bound(kEncode.begin(), kEncode.end(), ch, [](Reverse r, char16_t c) { return r.ch < c; });
    return (it != kEncode.end() && it->ch == ch) ? it->byte : -1;
}

// The byte of `ch`, or -1 when Windows-1251 has no such character.
inline int byteOf(char16_t ch)
{
    return ch < kLowCharacters ? kEncodeLow[ch] : highByteOf(ch);
}

QString describeCharacter(const QString& text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    return QStringLiteral("«%1» (U+%2)")
        .arg(QString::fromUcs4(&code, 1), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

EncodingError::EncodingError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EncodingError::message() const
{
    return QString::fromUtf8(what());
}

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    try {
        toCp1251(text, bytes.data());
    } catch (const EncodingError&) {
        const QString composed = text.normalized(QString::NormalizationForm_C);
        if (composed == text)
            throw;
        return toCp1251(composed);
    }
    return bytes;
}

#if defined(__SSE2__)
namespace {

// Writes the longest run of whole blocks of eight characters from the start
// of `in` that are all ASCII or А..я; returns how many characters it wrote.
qsizetype toCp1251Blocks(const char16_t* in, qsizetype n, char* out)
{
    const __m128i asciiLast = _mm_set1_epi16(0x7F);
    const __m128i cyrillicFirst = _mm_set1_epi16(0x0410);
    const __m128i cyrillicLast = _mm_set1_epi16(0x3F);  // offsets 0..0x3F from А
    const __m128i cyrillicToByte = _mm_set1_epi16(0x0410 - 0xC0);
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i ch = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // A lane is within a range when subtracting its last value, saturated, leaves 0.
        const __m128i ascii = _mm_cmpeq_epi16(_mm_subs_epu16(ch, asciiLast), _mm_setzero_si128());
        const __m128i cyrillic = _mm_cmpeq_epi16(
            _mm_subs_epu16(_mm_sub_epi16(ch, cyrillicFirst), cyrillicLast), _mm_setzero_si128());
        if (_mm_movemask_epi8(_mm_or_si128(ascii, cyrillic)) != 0xFFFF)
            break;
        const __m128i bytes =
            _mm_or_si128(_mm_and_si128(ascii, ch), _mm_andnot_si128(ascii, _mm_sub_epi16(ch, cyrillicToByte)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(bytes, bytes));
    }
    return i;
}

}  // namespace
#endif

void toCp1251(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    i = toCp1251Blocks(in, n, out);
#endif
    for (; i < n; ++i) {
        const int b = byteOf(in[i]);
        if (b < 0) [[unlikely]] {
            throw EncodingError(QStringLiteral("Символ %1 нельзя записать в кодировке Windows-1251.")
                                    .arg(describeCharacter(text.toString(), i)));
        }
        out[i] = static_cast<char>(b);
    }
}

QString fromCp1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kDecode[in[i]];
    return text;
}

bool fitsCp1251(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return byteOf(ch.unicode()) >= 0; });
}

}  // namespace text
