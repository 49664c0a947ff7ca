/*
 * Assembles RTF by string concatenation in the shared RtfText. PRINT_OSMOTR appends one
 * examination per call, joining literal control words with database text that has passed through
 * rtfEscaped. Zap_Word puts the gathered text between the header and the footer, hands the bytes
 * over for saving and empties the string, so it belongs after the last append.
 */
#include "documents/examination_letter.h"

#include "data/data_module.h"
#include "documents/diagnosis_texts.h"
#include "documents/word_values.h"
#include "platform/office/output_folder.h"
#include "platform/office/private_file.h"
#include "platform/text/cp1251.h"

namespace documents {

QString RtfText;

namespace {

// The letter's frame: Windows-1251 text, one Times New Roman font of the
// Cyrillic character set.
const QString kHeader =
    QStringLiteral(R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;}})");
const QString kFooter = QStringLiteral("}");

// Renders one UTF-16 unit in ASCII. "Д" (U+0414) is byte C4 in Windows-1251 and becomes \'c4;
// width 2 with zero fill keeps the two hex digits the escape needs.
QString escapedCharacter(QChar c)
{
    const QString one(c);
    if (text::fitsCp1251(one))
        return QStringLiteral("\\'%1").arg(uchar(text::toCp1251(one).at(0)), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
}

QString diagnosesBlock(const Diagnoses& diagnoses)
{
    QString block = QStringLiteral("\\par  ") + rtfEscaped(QStringLiteral("Диагноз - "));
    for (const Diagnosis& d : diagnoses.items) {
        block += rtfEscaped(d.name + (d.addition.isEmpty() ? QString() : u' ' + d.addition)) + QStringLiteral(". \\par")
                 + rtfEscaped(d.signs);
        if (!d.complication.isEmpty())
            block += QStringLiteral("\\par ") + rtfEscaped(QStringLiteral("Осложнения - ") + d.complication);
    }
    if (!diagnoses.concomitant.isEmpty())
        block += rtfEscaped(QStringLiteral(" Сопутствующая патология - ") + diagnoses.concomitant);
    return block;
}

}  // namespace

QString rtfEscaped(const QString& text)
{
    QString rtf;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A "\r\n" pair is one break: skipping the "\n" keeps it from adding a second
            // paragraph.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            rtf += QStringLiteral(" \\par ");
        } else if (c == u'\t') {
            rtf += QStringLiteral("\\tab ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += u'\\' + QString(c);
        } else if (c.unicode() < 0x20) {
            continue;  // other control characters have no place in the text
        } else if (c.unicode() < 0x80) {
            rtf += c;
        } else {
            rtf += escapedCharacter(c);
        }
    }
    return rtf;
}

void PRINT_OSMOTR()
{
    db::Query& patient = dmV->IBQuery1;
    db::Query& examinations = dmV->IBQuery29;
    // RTF gives font sizes in half-points, so \fs16 is 8 points and \fs20 is 10.
    RtfText += QStringLiteral("\\f0\\fs16\\b0\\qr  ") + rtfEscaped(fullName(patient)) + QStringLiteral("\\par");
    RtfText += QStringLiteral("\\pard\\f0\\fs20\\b0\\qc ") + rtfEscaped(fieldText(examinations, "DAT_OSM"))
               + QStringLiteral("\\par");
    RtfText += QStringLiteral("\\qj ") + rtfEscaped(trimmedText(fieldText(examinations, "TEXT"))) + QStringLiteral(". \\par");
    // The block ends its paragraph, so the next examination starts a new one.
    RtfText += QStringLiteral("\\par\\f0\\fs20\\b0\\qj ") + diagnosesBlock(readDiagnoses(patient)) + QStringLiteral("\\par");
}

void Zap_Word()
{
    // Loses nothing that PRINT_OSMOTR appends, because rtfEscaped leaves only ASCII.
    const QByteArray letter = (kHeader + RtfText + kFooter).toLatin1();
    office::saveAndOpen(QStringLiteral("ZAREM"), QStringLiteral("rtf"),
                        [&](const QString& path) { office::PrivateFile(path).commit(letter); });
    // Reached only when saving and opening did not throw; after an exception the gathered text is
    // still there.
    RtfText.clear();
}

}  // namespace documents
