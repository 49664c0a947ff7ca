#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <stdexcept>

namespace text {

// A text that Windows-1251 cannot hold; the message names the character.
class EncodingError : public std::runtime_error {
public:
    explicit EncodingError(const QString& message);
    QString message() const;
};

// Windows-1251, the character set of the register's databases and files.
// Ours, not Qt's "windows-1251" converter: that one decodes short fields 2.5 times slower and names no bad character.
// A text typed in decomposed form ("и" and the combining breve U+0306) is
// composed ("й") when only that way it fits; the rest throws EncodingError.
QByteArray toCp1251(const QString& text);
// The same written to `out`, which has room for text.size() bytes, without
// composing (that changes the length).
void toCp1251(QStringView text, char* out);
// Every byte maps to a character; the unassigned byte 0x98 becomes U+0098,
// which encodes back to 0x98.
QString fromCp1251(QByteArrayView bytes);
bool fitsCp1251(const QString& text);

}  // namespace text
