/*
 * Writes small INI files into a temporary folder and checks what the settings readers make of
 * them. readStartupSettings puts its results into globals such as DBPath, while readInfoUrl and
 * readLabLogin return theirs. A lab password is accepted or refused by the owner and permission
 * bits of the file and by those of the folder that holds it. The tests therefore change one such
 * condition at a time and look at usable(), password and refusal.
 */
#include "settings/lab_login.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

#include "support/program/program_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

class SettingsFile : public testing::Test {
protected:
    // A second call in one test truncates the same Reg.INI and sets its mode anew, so permission
    // bits do not pile up between loop passes.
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

    testsupport::ProgramState program;
    QTemporaryDir dir;
};

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
// Kept as bytes so that OTD stays in its single-byte encoding, 12 letters in 12 bytes. The CRLF
// endings matter too: a reader that left the \r on a value would fail the comparisons.
const QByteArray kFullSettings =
    "[options]\r\n"
    "DBPath=127.0.0.1:/var/lib/register/main.fdb\r\n"
    "DBPath_Lab=lab.fdb\r\n"
    "DBUser=IVANOVA\r\n"
    "DBRole=DOK\r\n"
    "OTD=\xD0\xE5\xE3\xE8\xF1\xF2\xF0\xE0\xF2\xF3\xF0\xE0\r\n"  // "Регистратура" in Windows-1251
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
    // Filled beforehand so that the test shows the read clearing old values, not merely leaving
    // empty ones alone.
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

TEST_F(SettingsFile, LabPasswordInAFileOthersCanReadOrWriteIsRefusedWithTheRule)
{
    // One extra bit per pass gives the modes 640, 620, 604 and 602.
    for (QFile::Permissions open : {QFile::ReadGroup, QFile::WriteGroup, QFile::ReadOther, QFile::WriteOther}) {
        const LabLogin login = readLabLogin(write(kFullSettings, kOwnerOnly | open));
        EXPECT_FALSE(login.usable());
        EXPECT_TRUE(login.password.isEmpty());
        EXPECT_FALSE(login.refusal.contains("s3cret"));
        EXPECT_TRUE(login.refusal.contains("chmod 600 Reg.INI")) << login.refusal.toStdString();
    }
}

TEST_F(SettingsFile, LabPasswordInAnotherUsersFileIsRefused)
{
    const QString path = write(kFullSettings, kOwnerOnly);
    // Changing the owner needs privileges, so under an ordinary account the test is skipped, not
    // failed.
    if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only the superuser can give the file away";
    const LabLogin login = readLabLogin(path);
    EXPECT_FALSE(login.usable());
    EXPECT_TRUE(login.refusal.contains("другому пользователю")) << login.refusal.toStdString();
}

TEST_F(SettingsFile, LabPasswordInAFolderOthersCanWriteIsRefused)
{
    const QString path = write(kFullSettings, kOwnerOnly);
    const QFile::Permissions privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The folder becomes 730, then 703, while the file stays 600. Write and execute rights on a
    // folder are enough to replace a file in it, whatever the file's own mode.
    for (QFile::Permissions open : {QFile::WriteGroup | QFile::ExeGroup, QFile::WriteOther | QFile::ExeOther}) {
        ASSERT_TRUE(QFile::setPermissions(dir.path(), privateFolder | open));
        const LabLogin login = readLabLogin(path);
        EXPECT_FALSE(login.usable());
        EXPECT_TRUE(login.password.isEmpty());
        EXPECT_TRUE(login.refusal.contains("chmod go-w " + dir.path())) << login.refusal.toStdString();
    }
    // With the folder back at 700 the same file is accepted, so the folder's bits alone caused the
    // refusals.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), privateFolder));
    EXPECT_TRUE(readLabLogin(path).usable());
}

TEST_F(SettingsFile, LabPasswordThroughALinkIntoAnOpenFolderIsRefused)
{
    QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::Permissions(0x7777)));  // rwx for everyone
    const QString target = open.filePath("Reg.INI");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFullSettings);
    file.close();
    ASSERT_TRUE(file.setPermissions(kOwnerOnly));
    // The link lies in the private folder and its target has mode 600. Only the target's folder is
    // open, so the reader has to follow the link before it checks the folder.
    const QString link = dir.filePath("Reg.INI");
    ASSERT_TRUE(QFile::link(target, link));

    const LabLogin login = readLabLogin(link);
    EXPECT_FALSE(login.usable());
    EXPECT_TRUE(login.refusal.contains(open.path())) << login.refusal.toStdString();
}

TEST_F(SettingsFile, NoLabPasswordNeedsNoPrivateFile)
{
    // Mode 604 is refused when a password is present; without one the login is usable with an
    // empty password.
    const LabLogin login = readLabLogin(write("[options]\nDBUser_Lab=LABUSER\n", kOwnerOnly | QFile::ReadOther));
    EXPECT_TRUE(login.usable());
    EXPECT_EQ(login.userName, "LABUSER");
    EXPECT_TRUE(login.password.isEmpty());
}

}  // namespace
