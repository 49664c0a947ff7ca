#include "settings/lab_login.h"

#include "platform/text/ini_file.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("options");

bool readableByOthers(const QString& path)
{
    const QFile::Permissions open = QFile::ReadGroup | QFile::ReadOther;
    return (QFileInfo(path).permissions() & open) != 0;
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
    if (readableByOthers(iniPath)) {
        login.refusal = QStringLiteral(
            "Пароль лабораторной базы данных (DBPassword_Lab) не используется: файл "
            "настроек %1 могут читать другие пользователи компьютера.\n"
            "Оставьте право чтения файла только его владельцу (например, командой "
            "chmod 600 %1) и повторите импорт.").arg(QFileInfo(iniPath).fileName());
        return login;
    }
    login.password = password;
    return login;
}
