#include "reports/query_file.h"

#include "platform/text/cp1251.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <stdexcept>

namespace reports {
namespace {

// The longest statement the Firebird client sends, in bytes of the
// connection's Windows-1251: one a character.
constexpr qint64 kLongestQuery = 10 * 1024 * 1024;
// UTF-8 takes at most three bytes for a character Windows-1251 has.
constexpr qint64 kLongestFile = 3 * kLongestQuery;

const QString kNotRead = QStringLiteral("Не удалось прочитать файл");

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

// The file's text: UTF-8 when the bytes are valid UTF-8 (as other editors
// write it), else Windows-1251 (as the builder writes it; Russian text in
// Windows-1251 is almost never valid UTF-8).
QString decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? text::fromCp1251(bytes) : text;
}

}  // namespace

QStringList readQueryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(kNotRead, path, file.errorString());
    const QString tooLong = QStringLiteral("файл длиннее, чем может быть текст запроса");
    if (file.size() > kLongestFile)
        fail(kNotRead, path, tooLong);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(kNotRead, path, file.errorString());
    if (bytes.contains('\0'))
        fail(kNotRead, path, QStringLiteral("в нём есть нулевой байт, это не текст запроса"));
    QString text = decoded(bytes);
    if (text.size() > kLongestQuery)
        fail(kNotRead, path, tooLong);
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for (QString& line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines << line;
    }
    return lines;
}

void writeQueryFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    try {
        for (const QString& line : lines)
            bytes += text::toCp1251(line) + "\r\n";
    } catch (const text::EncodingError& error) {
        fail(QStringLiteral("Не удалось сохранить файл"), path, error.message());
    }
    QSaveFile file(path);
    // The chain stops at its first failure, so commit is not reached after a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Не удалось сохранить файл"), path, file.errorString());
}

}  // namespace reports
