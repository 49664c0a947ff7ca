#pragma once

#include <QByteArray>
#include <QString>

// A document file written as a whole: the bytes go into a temporary file
// beside the target that only its user may read (mode 0600), which then
// takes the target's name in one step, so a reader never meets a half
// written file and nobody else ever reads one. A temporary that a killed
// save of ours left behind in that folder is removed when the next save
// there begins; nothing else in the folder is touched.
namespace office {

class PrivateFile {
public:
    // Creates the temporary; an OfficeError naming `path` when it cannot.
    explicit PrivateFile(const QString& path);
    // Removes the temporary unless it became the file.
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    // Writes the bytes and puts the file in the target's place; an
    // OfficeError naming the target when it cannot, which is then as it was.
    void commit(const QByteArray& bytes);

private:
    QString path_;
    QByteArray temporary_;  // the temporary's name, encoded for the system
    int fd_ = -1;           // open and locked until commit or destruction
};

}  // namespace office
