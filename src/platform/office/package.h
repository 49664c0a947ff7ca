#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace office {

// An OOXML package: the named parts of a zip file, in their order. Parts the
// layer does not understand are carried through unchanged.
class Package {
public:
    // Produces a part piece by piece while the package is written, so a big
    // sheet never exists as one buffer: each call appends the next piece to
    // `out` and returns false after the last one.
    using PartStream = std::function<bool(std::string& out)>;
    using PartStreamFactory = std::function<PartStream()>;

    // Reads every part of the file; a missing, unreadable or non-zip file is
    // an OfficeError naming it, and so is a part that would unpack beyond
    // what any template holds (an error naming the file and the part).
    static Package load(const QString& path);

    bool contains(const QString& name) const;
    // The part's bytes; an OfficeError naming the part when it is missing.
    QByteArray part(const QString& name) const;
    void setPart(const QString& name, QByteArray data);
    void setStreamedPart(const QString& name, PartStreamFactory factory);
    void removePart(const QString& name);

    // The file this package was read from (for error messages).
    QString sourcePath() const { return sourcePath_; }

    // Writes the package to `path`, replacing a file of that name, as a
    // file only its user may read; a failure leaves no half-written file
    // (PrivateFile).
    void save(const QString& path) const;

private:
    struct Part {
        QString name;
        QByteArray data;
        PartStreamFactory stream;  // set for streamed parts; data is empty then
    };
    Part* find(const QString& name);
    const Part* find(const QString& name) const;

    std::vector<Part> parts_;
    QString sourcePath_;
};

}  // namespace office
