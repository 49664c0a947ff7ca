#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <string>

// Small bridges between pugixml and Qt used by every part reader and writer.
namespace office::xml {

// Parses one part of a package; a part that is not well-formed XML, or
// that nests its elements deeper than any office part does, is an
// OfficeError naming `where` (file and part).
void parse(pugi::xml_document& doc, const QByteArray& bytes, const QString& where);

// The part's bytes: UTF-8, an XML declaration, no indentation.
QByteArray serialize(const pugi::xml_node& doc);

inline QString str(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Appends `text` to `out` with the XML escapes of element text and
// attribute values; characters XML cannot carry (C0 controls other than
// tab, line feed and carriage return) are dropped.
void appendEscaped(std::string& out, std::string_view text);

}  // namespace office::xml
