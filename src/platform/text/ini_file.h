#pragma once

#include <QHash>
#include <QString>

namespace text {

// Reads an INI file such as "Reg.INI". Section and key names ignore case;
// values are taken literally (backslashes, commas, "host:path", "=" kept; only
// enclosing quotes are dropped, as Windows does). Lines starting with ";" are
// comments; the first of repeated keys counts.
// The file may be Windows-1251 or UTF-8. A missing file or key reads as "".
class IniFile {
public:
    explicit IniFile(const QString& path);
    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    bool exists() const;

private:
    bool exists_ = false;
    QHash<QString, QHash<QString, QString>> sections_;  // lower-cased names
};

}  // namespace text
