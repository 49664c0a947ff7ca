/*
 * Finds the settings file beside the executable and copies its start-up values into the shared
 * globals.
 */
#include "settings/settings_file.h"

#include "platform/text/ini_file.h"
#include "settings/shared_settings.h"

#include <QCoreApplication>

namespace {
const QString kSection = QStringLiteral("options");
}

// Qt needs the application object to exist before it can give this folder. The working directory
// plays no part.
QString regIniPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reg.INI");
}

void readStartupSettings(const QString& iniPath)
{
    const text::IniFile ini(iniPath);
    DBPath = ini.readString(kSection, QStringLiteral("DBPath"));
    DBPathLab = ini.readString(kSection, QStringLiteral("DBPath_Lab"));
    DBUser = ini.readString(kSection, QStringLiteral("DBUser"));
    DBRole = ini.readString(kSection, QStringLiteral("DBRole"));
    OtdName = ini.readString(kSection, QStringLiteral("OTD"));
}

// Opens the file anew on each call and stores nothing in the globals.
QString readInfoUrl(const QString& iniPath)
{
    return text::IniFile(iniPath).readString(kSection, QStringLiteral("InfoURL"));
}
