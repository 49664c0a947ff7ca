#include "platform/office/private_file.h"

#include "platform/office/office_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

// ".<file name>.saving-<inode>": hidden, and named after the temporary's
// own inode (in hexadecimal), so that no file of the user's own is ever
// taken for a temporary of ours.
const QString kTemporaryMark = QStringLiteral(".saving-");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString inodeName(const struct stat& st)
{
    return QString::number(qulonglong(st.st_ino), 16);
}

// The writer of a temporary holds a lock on it while it writes, and gives
// it its inode's name only once it holds the lock; the lock ends with the
// writer's process, so a temporary of ours that nobody holds was left by a
// save that was killed, and goes.
void removeAbandonedTemporaries(const QString& folder)
{
    static const QRegularExpression temporaryName(QStringLiteral("^\\..+\\.saving-([0-9a-f]+)$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + kTemporaryMark + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = temporaryName.match(name);
        if (!match.hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            match.captured(1) == inodeName(st) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

PrivateFile::PrivateFile(const QString& path) : path_(path)
{
    const QFileInfo target(path);
    removeAbandonedTemporaries(target.absolutePath());
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + kTemporaryMark;
    QByteArray made = QFile::encodeName(stem + QStringLiteral("XXXXXX"));
    fd_ = ::mkostemp(made.data(), O_CLOEXEC);  // mode 0600
    if (fd_ < 0)
        throw OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, systemError()));
    // Locked before it takes the name that marks it ours, so another save
    // never meets it unlocked under that name while this one runs.
    struct stat st;
    if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &st) == 0) {
        temporary_ = QFile::encodeName(stem + inodeName(st));
        if (::rename(made.constData(), temporary_.constData()) == 0)
            return;
    }
    const QString reason = systemError();
    ::unlink(made.constData());
    ::close(fd_);
    throw OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, reason));
}

PrivateFile::~PrivateFile()
{
    if (fd_ < 0)
        return;
    ::unlink(temporary_.constData());
    ::close(fd_);
}

void PrivateFile::commit(const QByteArray& bytes)
{
    // The rename replaces the target while the lock still keeps other saves
    // from taking the temporary for an abandoned one.
    if (!writeAll(fd_, bytes) || ::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0)
        throw OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path_, systemError()));
    ::close(fd_);
    fd_ = -1;
}

}  // namespace office
