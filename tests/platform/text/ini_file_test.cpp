/*
 * Writes small settings files to a temporary directory and reads them back by section and key. One
 * sample text is stored as Windows-1251, UTF-8 and UTF-8 with a byte order mark, and a common
 * helper expects the same values from all three. The reader receives only a path, so it has to
 * tell the encoding from the bytes. Separate tests cover bare line feeds, empty values and a
 * missing file.
 */
#include "platform/text/ini_file.h"

#include "platform/text/cp1251.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each has its own directory, which is removed
// with the fixture.
class IniFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("Reg.INI"));
        QFile file(path);
        // The ASSERT macros return without a value and cannot be used here, as the method returns
        // a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Leaving the method destroys the QFile, which flushes and closes it, so the bytes are on
        // disk before the caller opens the path. A second call in the same test overwrites the
        // first file.
        return path;
    }

    QTemporaryDir dir_;
};

// The sample mixes in what a simple reader gets wrong: spaces around the equal sign, a comma,
// backslashes, quotes, a repeated key in other case, a disabled line and the same key in another
// section.
const QString kSettings = QStringLiteral("; settings of the register\r\n"
                                         "[Options]\r\n"
                                         "DBPath=192.168.0.5:D:\\Base\\REG.FDB\r\n"
                                         "DBPath_Lab = C:\\Lab, old\\LAB.GDB \r\n"
                                         "DBUser=регистратор\r\n"
                                         "OTD=Отделение №2 «Ёлочка»\r\n"
                                         "InfoURL=http://host/page?a=1&b=2\r\n"
                                         "DBRole=\"DOK\"\r\n"
                                         "dbuser=second\r\n"
                                         ";DBPassword_Lab=hidden\r\n"
                                         "\r\n"
                                         "[other]\r\n"
                                         "DBPath=elsewhere\r\n");

void expectSettings(const text::IniFile& ini)
{
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString("options", "DBPath"), QStringLiteral("192.168.0.5:D:\\Base\\REG.FDB"));
    EXPECT_EQ(ini.readString("OPTIONS", "dbpath_lab"), QStringLiteral("C:\\Lab, old\\LAB.GDB"));
    // The first of two equal keys wins: the later dbuser=second is ignored.
    EXPECT_EQ(ini.readString("options", "DBUser"), QStringLiteral("регистратор"));
    EXPECT_EQ(ini.readString("options", "OTD"), QStringLiteral("Отделение №2 «Ёлочка»"));
    EXPECT_EQ(ini.readString("options", "InfoURL"), QStringLiteral("http://host/page?a=1&b=2"));
    EXPECT_EQ(ini.readString("options", "DBRole"), QStringLiteral("DOK"));
    EXPECT_EQ(ini.readString("options", "DBPassword_Lab"), QString());
    EXPECT_EQ(ini.readString("other", "DBPath"), QStringLiteral("elsewhere"));
    EXPECT_EQ(ini.readString("missing", "DBPath"), QString());
    EXPECT_EQ(ini.readString("options", "missing", QStringLiteral("dflt")), QStringLiteral("dflt"));
}

TEST_F(IniFileTest, ReadsWindows1251)
{
    expectSettings(text::IniFile(write(text::toCp1251(kSettings))));
}

TEST_F(IniFileTest, ReadsUtf8WithAndWithoutBom)
{
    expectSettings(text::IniFile(write(kSettings.toUtf8())));
    expectSettings(text::IniFile(write("\xEF\xBB\xBF" + kSettings.toUtf8())));
}

TEST_F(IniFileTest, ReadsLfLineEndsAndKeepsEqualSignsInValues)
{
    // Only the first equal sign separates key from value, and a semicolon inside a value starts no
    // comment.
    const text::IniFile ini(write("[options]\nFilter=A=B;C\nEmpty=\n"));
    EXPECT_EQ(ini.readString("options", "Filter"), QStringLiteral("A=B;C"));
    // A key that is present but empty gives the empty text; the default serves only absent keys.
    EXPECT_EQ(ini.readString("options", "Empty", QStringLiteral("x")), QString(""));
}

TEST_F(IniFileTest, MissingFileReadsEmpty)
{
    const text::IniFile ini(dir_.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("options", "DBPath"), QString());
}

}  // namespace
