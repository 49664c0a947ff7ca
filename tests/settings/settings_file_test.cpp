#include "settings/lab_login.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsFile : public testing::Test {
protected:
    QString write(const QByteArray& content, QFile::Permissions permissions)
    {
        const QString path = dir.filePath("Reg.INI");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }

    QTemporaryDir dir;
};

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QByteArray kFullSettings =
    "[options]\r\n"
    "DBPath=127.0.0.1:/var/lib/register/main.fdb\r\n"
    "DBPath_Lab=lab.fdb\r\n"
    "DBUser=IVANOVA\r\n"
    "DBRole=DOK\r\n"
    "OTD=\xD0\xE5\xE3\xE8\xF1\xF2\xF0\xE0\xF2\xF3\xF0\xE0\r\n"   // "Регистратура" in Windows-1251
    "DBUser_Lab=LABUSER\r\n"
    "DBPassword_Lab=s3cret\r\n"
    "InfoURL=https://example.org/info\r\n";

TEST_F(SettingsFile, StartupSettingsComeFromSectionOptions)
{
    const QString path = write(kFullSettings, kOwnerOnly);
    readStartupSettings(path);
    EXPECT_EQ(DBPath, "127.0.0.1:/var/lib/register/main.fdb");
    EXPECT_EQ(DBPathLab, "lab.fdb");
    EXPECT_EQ(DBUser, "IVANOVA");
    EXPECT_EQ(DBRole, "DOK");
    EXPECT_EQ(OtdName, QString::fromUtf8("Регистратура"));
    EXPECT_EQ(readInfoUrl(path), "https://example.org/info");
}

TEST_F(SettingsFile, MissingFileGivesEmptySettings)
{
    DBPath = "left over";
    DBRole = "DOK";
    readStartupSettings(dir.filePath("absent.ini"));
    EXPECT_TRUE(DBPath.isEmpty());
    EXPECT_TRUE(DBRole.isEmpty());
    EXPECT_TRUE(readInfoUrl(dir.filePath("absent.ini")).isEmpty());
}

TEST_F(SettingsFile, LabPasswordIsTakenFromAFileOnlyItsOwnerReads)
{
    const LabLogin login = readLabLogin(write(kFullSettings, kOwnerOnly));
    EXPECT_TRUE(login.usable());
    EXPECT_EQ(login.userName, "LABUSER");
    EXPECT_EQ(login.password, "s3cret");
}

TEST_F(SettingsFile, LabPasswordInAFileOthersCanReadIsRefusedWithTheRule)
{
    for (QFile::Permissions open : {kOwnerOnly | QFile::ReadGroup, kOwnerOnly | QFile::ReadOther}) {
        const LabLogin login = readLabLogin(write(kFullSettings, open));
        EXPECT_FALSE(login.usable());
        EXPECT_TRUE(login.password.isEmpty());
        EXPECT_FALSE(login.refusal.contains("s3cret"));
        EXPECT_TRUE(login.refusal.contains("chmod 600 Reg.INI")) << login.refusal.toStdString();
    }
}

TEST_F(SettingsFile, NoLabPasswordNeedsNoPrivateFile)
{
    const LabLogin login = readLabLogin(write("[options]\nDBUser_Lab=LABUSER\n", kOwnerOnly | QFile::ReadOther));
    EXPECT_TRUE(login.usable());
    EXPECT_EQ(login.userName, "LABUSER");
    EXPECT_TRUE(login.password.isEmpty());
}

}  // namespace
