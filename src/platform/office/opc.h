#pragma once

#include "platform/office/package.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

// The packaging conventions every OOXML file shares: the content types of
// its parts and the relationships between them.
namespace office::opc {

// "[Content_Types].xml".
class ContentTypes {
public:
    explicit ContentTypes(const Package& package);
    // The part's type: its override, else the default of its extension.
    QString typeOf(const QString& partName) const;
    void setOverride(const QString& partName, const QString& type);
    void removeOverride(const QString& partName);
    void writeTo(Package& package) const;

private:
    pugi::xml_document doc_;
};

struct Relationship {
    QString id;
    QString type;    // the last segment of the type URI: "officeDocument", "worksheet" ...
    QString target;  // the part name the target resolves to, or the URI of an external target
    bool external = false;
};

// The relationships of one part ("" for the package's own), read from its
// ".rels" part; none when that part does not exist.
class Relationships {
public:
    Relationships(const Package& package, const QString& sourcePart);
    const std::vector<Relationship>& all() const { return items_; }
    const Relationship* byId(const QString& id) const;
    const Relationship* firstOfType(const QString& type) const;
    // Adds an internal relationship (full type URI) to `targetPart`; returns its id.
    QString add(const QString& typeUri, const QString& targetPart);
    void remove(const QString& id);
    void writeTo(Package& package) const;

private:
    QString sourcePart_;
    pugi::xml_document doc_;
    std::vector<Relationship> items_;
};

// The main part of the package (the target of its officeDocument relationship).
QString mainPartName(const Package& package);

// The folder of a part name with its trailing slash ("xl/" for "xl/workbook.xml").
QString folderOf(const QString& partName);

}  // namespace office::opc
