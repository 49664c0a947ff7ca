#pragma once

#include <QString>

// "Reg.INI" beside the program's executable.
QString regIniPath();

// Reads section "options" of the settings file into DBPath, DBPathLab,
// DBUser, DBRole and OtdName; a missing file or key gives the empty text.
void readStartupSettings(const QString& iniPath);

// The web address that the main window's information label opens.
QString readInfoUrl(const QString& iniPath);
