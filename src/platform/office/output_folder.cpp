/*
 * Builds a timestamped path for a document in a private folder, has a caller's function write the
 * file there, and hands it to a viewer. The folder override and the opener are process-wide state:
 * an empty value of either selects the built-in default. Folder checks run whenever a path is
 * requested, so a changed override takes effect at the next document. Failures surface as
 * OfficeError and end the sequence before the viewer starts.
 */
#include "platform/office/output_folder.h"

#include "platform/office/detached_process.h"
#include "platform/office/office_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

Opener& currentOpener()
{
    static Opener opener;
    return opener;
}

// The viewer runs as a process of its own (see startDetached): a viewer
// still open must not keep the register locked once the program has ended.
bool startViewer(const QString& name, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    return !program.isEmpty() && startDetached(program, arguments);
}

void defaultOpen(const QString& path, bool asNewDocument)
{
    const QStringList arguments = asNewDocument ? QStringList{QStringLiteral("-n"), path} : QStringList{path};
    // The second attempt also runs when soffice is found but fails to start. xdg-open gets the
    // bare path, so the new-document request is lost on that route.
    if (!startViewer(QStringLiteral("soffice"), arguments) && !startViewer(QStringLiteral("xdg-open"), {path}))
        throw OfficeError(QStringLiteral("Не удалось открыть файл %1: нет программы для файлов этого типа").arg(path));
}

// Creates the folder with mode 0700 and refuses one that another user owns
// or that is a link: the documents must not land where others can read them.
void ensurePrivateFolder(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    // Creates the parents only; the last folder is left to mkdir, which gives it its mode from the
    // start.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // EEXIST is normal from the second document on; the checks below then decide whether the
    // existing entry is acceptable.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw OfficeError(QStringLiteral("Не удалось создать папку для документов %1").arg(folder));
    struct stat st;
    // lstat describes a link itself, so a link to a directory fails S_ISDIR here.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw OfficeError(QStringLiteral("Папка для документов %1 чужая или не является папкой").arg(folder));
    // A folder left at 0755, for example, is narrowed to 0700 and kept.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw OfficeError(QStringLiteral("Не удалось закрыть доступ к папке для документов %1").arg(folder));
}

}  // namespace

QString outputFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/reg/documents");
    // Without a trailing slash, with which lstat would look through a link.
    folder = QDir::cleanPath(folder);
    ensurePrivateFolder(folder);
    return folder;
}

void setOutputFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString uniqueOutputPath(const QString& baseName, const QString& extension)
{
    const QString stem = outputFolder() + u'/' + baseName + u' ' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = stem + u'.' + extension;
    // Counting starts at 2 because the unnumbered name is the first: "X.pdf", then "X (2).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" (%1).").arg(n) + extension;
    return path;
}

QString saveAndOpen(const QString& baseName, const QString& extension,
                    const std::function<void(const QString& path)>& write)
{
    const QString path = uniqueOutputPath(baseName, extension);
    write(path);
    // Runs after the write because the file must exist by then; on failure it stays on disk
    // unopened.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw OfficeError(QStringLiteral("Не удалось закрыть доступ к файлу %1").arg(path));
    openFile(path);
    return path;
}

Opener setOpener(Opener opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}

void openFile(const QString& path)
{
    if (currentOpener())
        currentOpener()(path);
    else
        defaultOpen(path, true);
}

void openSavedFile(const QString& path)
{
    if (currentOpener())
        currentOpener()(path);
    else
        defaultOpen(path, false);
}

}  // namespace office
