/*
 * Loads an INI file into memory once, in the constructor, and answers lookups from nested hashes
 * of section and key. The bytes are decoded first, then split into lines, and each entry goes to
 * the section whose header came last. Names are lower-cased both when stored and when looked up,
 * which is what makes them case-insensitive.
 */
#include "platform/text/ini_file.h"

#include "platform/text/cp1251.h"

#include <QFile>
#include <QStringDecoder>

namespace text {

namespace {

// UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), Windows-1251 otherwise.
QString decodeIniText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end count as an error too; hasError() tells
    // something only after the text has been converted.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? fromCp1251(bytes) : text;
}

// Enclosing quotes are not part of the value, as with the Windows profile API.
QString unquoted(const QString& value)
{
    // The size check keeps a lone quote from being taken as both ends.
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

}  // namespace

IniFile::IniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    exists_ = true;
    QHash<QString, QString>* section = nullptr;
    const QString content = decodeIniText(file.readAll());
    for (QStringView raw : QStringView(content).split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated header continues its earlier section. Inserting may move the hash's
            // values, but the old pointer is replaced here.
            section = &sections_[line.mid(1, line.size() - 2).trimmed().toString().toLower()];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (section == nullptr || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toString().toLower();
        if (!section->contains(key))
            section->insert(key, unquoted(line.mid(eq + 1).trimmed().toString()));
    }
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto s = sections_.constFind(section.toLower());
    if (s == sections_.cend())
        return defaultValue;
    return s->value(key.toLower(), defaultValue);
}

bool IniFile::exists() const
{
    return exists_;
}

}  // namespace text
