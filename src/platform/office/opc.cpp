/*
 * Reads, edits and writes back the content types and relationships of an OOXML package. Both
 * classes parse their part into a pugixml tree in the constructor and change only that tree, so an
 * edit reaches the package when writeTo() is called and not before. Relationships also keeps a
 * decoded list beside its tree: lookups read the list, writeTo() serializes the tree, and so every
 * change has to go into both. mainPartName() uses the package's own relationships to find where
 * the document starts.
 */
#include "platform/office/opc.h"

#include "platform/office/office_error.h"
#include "platform/office/xml.h"

#include <QDir>

namespace office::opc {
namespace {

const QString kContentTypes = QStringLiteral("[Content_Types].xml");

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name of the package itself gives
// "_rels/.rels".
QString relsPartOf(const QString& sourcePart)
{
    const QString folder = folderOf(sourcePart);
    return folder + QStringLiteral("_rels/") + sourcePart.mid(folder.size()) + QStringLiteral(".rels");
}

// A relationship target is relative to the source part's folder, or to the
// package root when it starts with "/".
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target).mid(1);
    // cleanPath folds the dots: "../drawings/drawing1.xml" seen from "xl/worksheets/sheet1.xml"
    // becomes "xl/drawings/drawing1.xml".
    return QDir::cleanPath(folderOf(sourcePart) + target);
}

QString where(const Package& package, const QString& part)
{
    return package.sourcePath() + QStringLiteral(" (") + part + u')';
}

}  // namespace

QString folderOf(const QString& partName)
{
    // Without a slash lastIndexOf gives -1, so left(0) returns an empty folder: the package root.
    return partName.left(partName.lastIndexOf(u'/') + 1);
}

ContentTypes::ContentTypes(const Package& package)
{
    xml::parse(doc_, package.part(kContentTypes), where(package, kContentTypes));
}

QString ContentTypes::typeOf(const QString& partName) const
{
    const pugi::xml_node types = doc_.child("Types");
    // PartName starts with a slash in the XML while part names here do not; case is ignored, as in
    // Package::find.
    const QString slashed = u'/' + partName;
    for (pugi::xml_node n : types.children("Override")) {
        if (xml::str(n.attribute("PartName").value()).compare(slashed, Qt::CaseInsensitive) == 0)
            return xml::str(n.attribute("ContentType").value());
    }
    // The default is consulted only after all overrides, since an override wins over the
    // extension.
    const QString extension = partName.mid(partName.lastIndexOf(u'.') + 1);
    for (pugi::xml_node n : types.children("Default")) {
        if (xml::str(n.attribute("Extension").value()).compare(extension, Qt::CaseInsensitive) == 0)
            return xml::str(n.attribute("ContentType").value());
    }
    return QString();
}

void ContentTypes::setOverride(const QString& partName, const QString& type)
{
    pugi::xml_node types = doc_.child("Types");
    const QString slashed = u'/' + partName;
    for (pugi::xml_node n : types.children("Override")) {
        if (xml::str(n.attribute("PartName").value()).compare(slashed, Qt::CaseInsensitive) == 0) {
            n.attribute("ContentType").set_value(xml::utf8(type).c_str());
            return;
        }
    }
    // Reached only when the part has no override yet, so a part never gets a second one here.
    pugi::xml_node n = types.append_child("Override");
    n.append_attribute("PartName").set_value(xml::utf8(slashed).c_str());
    n.append_attribute("ContentType").set_value(xml::utf8(type).c_str());
}

void ContentTypes::removeOverride(const QString& partName)
{
    pugi::xml_node types = doc_.child("Types");
    const QString slashed = u'/' + partName;
    for (pugi::xml_node n : types.children("Override"))
        if (xml::str(n.attribute("PartName").value()).compare(slashed, Qt::CaseInsensitive) == 0) {
            // Removing the node destroys what the loop stands on, so the function must leave at
            // once.
            types.remove_child(n);
            return;
        }
}

void ContentTypes::writeTo(Package& package) const
{
    package.setPart(kContentTypes, xml::serialize(doc_));
}

Relationships::Relationships(const Package& package, const QString& sourcePart) : sourcePart_(sourcePart)
{
    const QString rels = relsPartOf(sourcePart);
    if (!package.contains(rels)) {
        // A part without relationships still gets a root element with its namespace, so that add()
        // has a node to append to and writeTo() yields a valid part.
        doc_.append_child("Relationships")
            .append_attribute("xmlns")
            .set_value("http://schemas.openxmlformats.org/package/2006/relationships");
        return;
    }
    xml::parse(doc_, package.part(rels), where(package, rels));
    for (pugi::xml_node n : doc_.child("Relationships").children("Relationship")) {
        Relationship r;
        r.id = xml::str(n.attribute("Id").value());
        const QString typeUri = xml::str(n.attribute("Type").value());
        r.type = typeUri.mid(typeUri.lastIndexOf(u'/') + 1);
        r.external = QString::fromUtf8(n.attribute("TargetMode").value()) == QLatin1String("External");
        const QString target = xml::str(n.attribute("Target").value());
        // An external target is a URI, not a part name, and must not be resolved against the
        // folder.
        r.target = r.external ? target : resolveTarget(sourcePart, target);
        items_.push_back(r);
    }
}

// The pointer leads into items_, so a later add() or remove() may leave it dangling; copy what you
// need first.
const Relationship* Relationships::byId(const QString& id) const
{
    for (const Relationship& r : items_)
        if (r.id == id)
            return &r;
    return nullptr;
}

const Relationship* Relationships::firstOfType(const QString& type) const
{
    for (const Relationship& r : items_)
        if (r.type == type)
            return &r;
    return nullptr;
}

QString Relationships::add(const QString& typeUri, const QString& targetPart)
{
    // Counting starts past the number of items and skips ids in use: with rId1 and rId3 present it
    // tries rId3, finds it taken and returns rId4.
    int n = int(items_.size()) + 1;
    QString id;
    do
        id = QStringLiteral("rId%1").arg(n++);
    while (byId(id));
    pugi::xml_node node = doc_.child("Relationships").append_child("Relationship");
    node.append_attribute("Id").set_value(xml::utf8(id).c_str());
    node.append_attribute("Type").set_value(xml::utf8(typeUri).c_str());
    // The leading slash makes the target count from the package root, so it resolves to targetPart
    // whatever folder the source part is in.
    node.append_attribute("Target").set_value(xml::utf8(u'/' + targetPart).c_str());
    items_.push_back({id, typeUri.mid(typeUri.lastIndexOf(u'/') + 1), targetPart, false});
    return id;
}

void Relationships::remove(const QString& id)
{
    pugi::xml_node root = doc_.child("Relationships");
    for (pugi::xml_node n : root.children("Relationship"))
        if (xml::str(n.attribute("Id").value()) == id) {
            root.remove_child(n);
            break;
        }
    // The list must lose the entry too, or byId() would still find it; an unknown id changes
    // nothing.
    std::erase_if(items_, [&](const Relationship& r) { return r.id == id; });
}

void Relationships::writeTo(Package& package) const
{
    package.setPart(relsPartOf(sourcePart_), xml::serialize(doc_));
}

QString mainPartName(const Package& package)
{
    const Relationships rels(package, QString());
    const Relationship* main = rels.firstOfType(QStringLiteral("officeDocument"));
    // The relationship may name a part the archive does not hold, so both are checked before
    // callers rely on the name.
    if (!main || !package.contains(main->target))
        throw OfficeError(QStringLiteral("Файл %1 не является документом офисного формата (нет основной части)")
                              .arg(package.sourcePath()));
    return main->target;
}

}  // namespace office::opc
