#include "platform/office/private_file.h"

#include "platform/office/office_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

// ".<file name>.saving-XXXXXX": hidden, and named so that no file of the
// user's own is ever taken for a temporary.
const QString kTemporaryMark = QStringLiteral(".saving-");
constexpr long kFreshTemporarySeconds = 60;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The writer of a temporary holds a lock on it while it writes; the lock
// ends with the writer's process, so a temporary nobody holds was left by a
// save that was killed, and goes. A writer takes its lock just after
// creating the file, so a temporary younger than a minute is left alone:
// it may be another save between those two steps.
void removeAbandonedTemporaries(const QString& folder)
{
    static const QRegularExpression temporaryName(QStringLiteral("^\\..+\\.saving-[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*") + kTemporaryMark + QStringLiteral("??????")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!temporaryName.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            std::time(nullptr) - st.st_mtime > kFreshTemporarySeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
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
    temporary_ = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + kTemporaryMark +
                                   QStringLiteral("XXXXXX"));
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);  // mode 0600
    if (fd_ < 0)
        throw OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, systemError()));
    // Until the lock is taken another save could take the fresh temporary
    // for an abandoned one; it then fails here rather than write nowhere.
    if (::flock(fd_, LOCK_EX) != 0 || ::access(temporary_.constData(), F_OK) != 0) {
        const QString reason = systemError();
        ::close(fd_);
        throw OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, reason));
    }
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
