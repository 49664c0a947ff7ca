#include "settings/lab_login.h"

#include "platform/text/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("options");

bool ownedByUserOrRoot(const struct stat& st)
{
    return st.st_uid == ::getuid() || st.st_uid == 0;
}

// Why a folder may not hold a secret: another user could put a file of
// their own in place of it.
QString folderRefusal(const QString& folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QStringLiteral("нет доступа к папке %1").arg(folder);
    if (!ownedByUserOrRoot(st))
        return QStringLiteral("папка %1 принадлежит другому пользователю").arg(folder);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("в папку %1 могут записывать другие пользователи компьютера (закройте запись "
                              "командой chmod go-w %1)")
            .arg(folder);
    return QString();
}

// The rule ssh applies to its keys: the settings file is the user's own,
// neither group nor others may read or write it, and it lies in a folder
// no one else may write. Empty when the file may hold a password.
QString secretFileRefusal(const QString& path)
{
    const QFileInfo given(path);
    const QString resolved = given.canonicalFilePath();
    if (resolved.isEmpty())
        return QStringLiteral("нет доступа к файлу настроек %1").arg(given.fileName());
    struct stat st;
    if (::stat(QFile::encodeName(resolved).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QStringLiteral("нет доступа к файлу настроек %1").arg(given.fileName());
    if (st.st_uid != ::getuid())
        return QStringLiteral("файл настроек %1 принадлежит другому пользователю").arg(given.fileName());
    if (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH))
        return QStringLiteral("файл настроек %1 могут читать или изменять другие пользователи компьютера "
                              "(оставьте доступ только владельцу командой chmod 600 %1)")
            .arg(given.fileName());
    // Both the folder the program looks in and the one the file really lies
    // in, when the settings file is a link.
    for (const QString& folder : {given.absolutePath(), QFileInfo(resolved).absolutePath()}) {
        const QString refusal = folderRefusal(QDir::cleanPath(folder));
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

}  // namespace

LabLogin readLabLogin(const QString& iniPath)
{
    const text::IniFile ini(iniPath);
    LabLogin login;
    login.userName = ini.readString(kSection, QStringLiteral("DBUser_Lab"));
    const QString password = ini.readString(kSection, QStringLiteral("DBPassword_Lab"));
    if (password.isEmpty())
        return login;
    const QString refusal = secretFileRefusal(iniPath);
    if (!refusal.isEmpty()) {
        login.refusal = QStringLiteral("Пароль лабораторной базы данных (DBPassword_Lab) не используется: %1.\n"
                                       "Исправьте права доступа и повторите импорт.")
                            .arg(refusal);
        return login;
    }
    login.password = password;
    return login;
}
