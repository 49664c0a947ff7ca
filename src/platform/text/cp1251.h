#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace text {

// A text that Windows-1251 cannot hold; the message names the character.
class EncodingError : public std::runtime_error {
public:
    explicit EncodingError(const QString& message);
    QString message() const;
};

// Windows-1251, the character set of the register's databases and files.
QByteArray toCp1251(const QString& text);        // throws EncodingError
QString fromCp1251(const QByteArray& bytes);     // every byte maps to a character
bool fitsCp1251(const QString& text);

}  // namespace text
