/*
 * Moves query lines between memory and disk. Reading takes the whole file as bytes, cuts it into
 * lines and then decodes each one; writing encodes the whole list before it opens the file. File
 * and encoding errors both end in fail, which makes them one exception type.
 */
#include "reports/query_file.h"

#include "platform/text/cp1251.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace reports {
namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

}  // namespace

QStringList readQueryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Не удалось прочитать файл"), path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Не удалось прочитать файл"), path, file.errorString());
    // One final line end goes, since split would turn it into an extra empty line: "a\r\n\r\n"
    // gives "a" and one empty line.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << text::fromCp1251(line);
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
