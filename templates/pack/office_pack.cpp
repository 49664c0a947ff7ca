// Builds an office template file from its readable source: a folder that
// holds the parts of the package as files (word/document.xml, xl/worksheets/
// sheet1.xml ...). Parts the source lacks come from the base folder of its
// kind; [Content_Types].xml is made from the parts present. Every XML part is
// checked and written without indentation.
//
//   office_pack OUTPUT BASE_FOLDER SOURCE_FOLDER

#include "platform/office/office_error.h"
#include "platform/office/package.h"
#include "platform/office/xml.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

struct TypeRule {
    const char* pattern;  // a part name, or a prefix ending in '*'
    const char* type;
};

// Joined in front of the short types in kTypes by typeOf; a type that already starts with
// "application/" is used whole.
const char* const kOfficeDocument = "application/vnd.openxmlformats-officedocument.";

// The parts a template may hold, with their content types (after kOfficeDocument
// unless they start with "application/").
const TypeRule kTypes[] = {
    {"word/document.xml", "wordprocessingml.template.main+xml"},
    {"word/styles.xml", "wordprocessingml.styles+xml"},
    {"word/settings.xml", "wordprocessingml.settings+xml"},
    {"word/fontTable.xml", "wordprocessingml.fontTable+xml"},
    {"word/webSettings.xml", "wordprocessingml.webSettings+xml"},
    {"word/numbering.xml", "wordprocessingml.numbering+xml"},
    {"word/footnotes.xml", "wordprocessingml.footnotes+xml"},
    {"word/endnotes.xml", "wordprocessingml.endnotes+xml"},
    {"word/header*", "wordprocessingml.header+xml"},
    {"word/footer*", "wordprocessingml.footer+xml"},
    {"word/theme/*", "theme+xml"},
    {"xl/workbook.xml", "spreadsheetml.template.main+xml"},
    {"xl/worksheets/*", "spreadsheetml.worksheet+xml"},
    {"xl/styles.xml", "spreadsheetml.styles+xml"},
    {"xl/sharedStrings.xml", "spreadsheetml.sharedStrings+xml"},
    {"xl/theme/*", "theme+xml"},
    {"docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
    {"docProps/app.xml", "extended-properties+xml"},
};

// Each entry is declared in the output whether or not the package has such a file. Keys are lower
// case because contentTypes lowers the extension before looking it up.
const std::map<QString, QString> kDefaults = {
    {QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")},
    {QStringLiteral("xml"), QStringLiteral("application/xml")},
    {QStringLiteral("png"), QStringLiteral("image/png")},
    {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
    {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
    {QStringLiteral("emf"), QStringLiteral("image/x-emf")},
};

// The first matching rule wins, and an empty result means no rule fits. For example,
// word/header2.xml matches "word/header*" once the star is chopped off, and its short type gets
// the office document prefix in front.
QString typeOf(const QString& part)
{
    for (const TypeRule& rule : kTypes) {
        const QString pattern = QString::fromLatin1(rule.pattern);
        const bool match = pattern.endsWith(u'*') ? part.startsWith(pattern.chopped(1)) : part == pattern;
        if (!match)
            continue;
        const QString type = QString::fromLatin1(rule.type);
        return type.startsWith(QLatin1String("application/")) ? type : QLatin1String(kOfficeDocument) + type;
    }
    return QString();
}

// The files of a folder by their part names.
std::map<QString, QString> partsIn(const QString& folder)
{
    std::map<QString, QString> parts;
    // Hidden files are included because a package keeps its root relationships in _rels/.rels,
    // whose name starts with a dot and would otherwise be skipped on Unix.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Qt gives the relative path with forward slashes on every platform, which is the form of
        // the part names in kTypes.
        parts[QDir(folder).relativeFilePath(file)] = file;
    }
    return parts;
}

// Writes a Default element per known extension, then an Override for each part that has a rule of
// its own. The map is sorted by part name, so the result does not depend on the order in which the
// folder was read.
QByteArray contentTypes(const std::map<QString, QString>& parts)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">");
    for (const auto& [extension, type] : kDefaults)
        out += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>").arg(extension, type);
    for (const auto& [part, file] : parts) {
        const QString extension = QFileInfo(part).suffix().toLower();
        // Relationship parts are fully covered by the Default for their extension.
        if (extension == QLatin1String("rels"))
            continue;
        const QString type = typeOf(part);
        // Without this stop an XML part with no rule would silently pass as plain application/xml.
        // A [Content_Types].xml lying in either folder has no rule either and ends here too, so
        // neither folder may hold one.
        if (type.isEmpty() && extension == QLatin1String("xml"))
            throw office::OfficeError(
                QStringLiteral("%1: неизвестная часть шаблона %2 (добавьте её тип в office_pack)").arg(file, part));
        // A part such as word/media/image1.png has no rule but a known extension, so it needs no
        // Override. An extension missing from kDefaults as well stops the build.
        if (!type.isEmpty())
            out += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(part, type);
        else if (!kDefaults.count(extension))
            throw office::OfficeError(QStringLiteral("%1: неизвестный тип файла %2").arg(file, part));
    }
    out += QStringLiteral("</Types>");
    return out.toUtf8();
}

// Only .xml and .rels parts go through the parser and come back reserialized; images and other
// binary parts must be returned byte for byte.
QByteArray readPart(const QString& part, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw office::OfficeError(QStringLiteral("Не удалось прочитать %1").arg(file));
    const QByteArray bytes = f.readAll();
    if (!part.endsWith(QLatin1String(".xml")) && !part.endsWith(QLatin1String(".rels")))
        return bytes;
    pugi::xml_document doc;
    office::xml::parse(doc, bytes, file);
    return office::xml::serialize(doc);
}

}  // namespace

int main(int argc, char** argv)
{
    // The program name counts as the first argument. Wrong usage exits with 2, a failed build with
    // 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: office_pack OUTPUT BASE_FOLDER SOURCE_FOLDER\n");
        return 2;
    }
    try {
        std::map<QString, QString> parts = partsIn(QString::fromLocal8Bit(argv[2]));
        // Source files are laid over the base by part name: if both folders hold word/styles.xml,
        // the entry is redirected to the source file, and base parts without a counterpart stay.
        for (const auto& [part, file] : partsIn(QString::fromLocal8Bit(argv[3])))
            parts[part] = file;
        // The types are made first, so an unknown part stops the build before any part is read.
        // Saving comes last, so a part that cannot be read or parsed ends the run before the
        // output is written.
        office::Package package;
        package.setPart(QStringLiteral("[Content_Types].xml"), contentTypes(parts));
        for (const auto& [part, file] : parts)
            package.setPart(part, readPart(part, file));
        package.save(QString::fromLocal8Bit(argv[1]));
    } catch (const office::OfficeError& e) {
        std::fprintf(stderr, "office_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
