// Files from outside are bounded, and files being written are private.

#include "office_fixture.h"

#include "platform/office/excel.h"
#include "platform/office/office_error.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"
#include "platform/office/workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using office::OfficeError;
using office::Package;

class PackageTest : public OfficeTest {
protected:
    // A copy of a sample template with one part replaced.
    QString templateWith(const QString& sample, const QString& part, const QByteArray& data)
    {
        Package package = Package::load(templatePath(sample));
        package.setPart(part, data);
        const QString file = path(QStringLiteral("Подменённый ") + sample);
        package.save(file);
        return file;
    }

    // Opening the file through the application facades fails with an error
    // naming the file and `part`.
    void expectRefused(const std::function<void()>& open, const QString& file, const QString& part)
    {
        try {
            open();
            ADD_FAILURE() << "opened " << file.toStdString();
        } catch (const OfficeError& e) {
            EXPECT_TRUE(e.message().contains(file)) << e.what();
            EXPECT_TRUE(e.message().contains(part)) << e.what();
        }
    }

    // The hidden temporaries of saves in the output folder's parent.
    QStringList temporaries() const
    {
        return QDir(dir.path()).entryList({QStringLiteral(".*.saving-*")}, QDir::Files | QDir::Hidden);
    }
};

// 100,000 elements, each inside the one before.
QByteArray nested(const QByteArray& open, const QByteArray& close)
{
    const int depth = 100000;
    return open + QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth) + close;
}

TEST_F(PackageTest, DeeplyNestedXmlIsRefusedNamingTheFileAndPart)
{
    const QString document = templateWith(
        QStringLiteral("Образец документа.dotx"), QStringLiteral("word/document.xml"),
        nested("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>",
               "</w:body></w:document>"));
    expectRefused([&] { office::WordDocument::fromTemplate(document); }, document, "word/document.xml");
    WordApp = office::WordApplication::Create();
    expectRefused([&] { WordApp.Application().Documents.Add(document); }, document, "word/document.xml");
    WordApp = office::WordApplication();

    const QString workbook =
        templateWith(QStringLiteral("Образец отчёта.xltx"), QStringLiteral("xl/workbook.xml"),
                     nested("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets>",
                            "</sheets></workbook>"));
    ExcelApp = office::ExcelApplication::Create();
    expectRefused([&] { ExcelApp.WorkBooks.Add(workbook); }, workbook, "xl/workbook.xml");
    ExcelApp = office::ExcelApplication();
}

TEST_F(PackageTest, APartThatUnpacksBeyondAnyTemplateIsRefused)
{
    // 64 MB of one repeated character pack into some 64 KB: a ratio near
    // 1000, where office text stays far below 100.
    Package package = Package::load(templatePath(QStringLiteral("Образец документа.dotx")));
    const qsizetype size = qsizetype(64) << 20;
    package.setStreamedPart(QStringLiteral("word/media/bomb.bin"), [size] {
        qsizetype left = size;
        return [left](std::string& out) mutable {
            const qsizetype piece = std::min<qsizetype>(left, 1 << 20);
            out.append(size_t(piece), 'A');
            left -= piece;
            return left > 0;
        };
    });
    const QString file = path(QStringLiteral("Сжатый.dotx"));
    package.save(file);
    ASSERT_LT(QFileInfo(file).size(), size / 200);

    expectRefused([&] { Package::load(file); }, file, "word/media/bomb.bin");
}

TEST_F(PackageTest, TheFileBeingSavedIsItsUsersAloneAndLeavesNothingBehind)
{
    // The stream of a part runs while the package is being written: it
    // looks at the temporary that is to become the file.
    Package package = Package::load(templatePath(QStringLiteral("Образец отчёта.xltx")));
    QStringList seen;
    unsigned mode = 0;
    package.setStreamedPart(QStringLiteral("customXml/probe.xml"), [&] {
        return [&](std::string& out) {
            seen = temporaries();
            if (!seen.isEmpty())
                mode = posixMode(dir.filePath(seen.front()));
            out = "<probe/>";
            return false;
        };
    });
    ::umask(0);  // whatever the process's mask, the file is private
    const QString file = path(QStringLiteral("Отчёт.xlsx"));
    package.save(file);
    ::umask(022);

    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().startsWith(".Отчёт.xlsx.saving-")) << seen.front().toStdString();
    EXPECT_EQ(mode, 0600u);
    EXPECT_EQ(posixMode(file), 0600u);
    EXPECT_TRUE(temporaries().isEmpty());
    EXPECT_EQ(Package::load(file).part(QStringLiteral("customXml/probe.xml")), QByteArray("<probe/>"));
}

TEST_F(PackageTest, ATemporaryOfAKilledSaveGoesWithTheNextSave)
{
    const auto create = [&](const QString& name, int age) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK half written");
        file.flush();
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    };
    // Left by a save that was killed; held by a save still running; just
    // made by a save that has not taken its lock yet; and a file of the
    // user's own that only looks alike.
    create(QStringLiteral(".Отчёт.xlsx.saving-Ab12Cd"), 120);
    create(QStringLiteral(".Справка.docx.saving-Xy34Zw"), 120);
    create(QStringLiteral(".Выписка.docx.saving-Qr56St"), 0);
    create(QStringLiteral("Отчёт.xlsx.saving-copy"), 120);
    const int running = ::open(QFile::encodeName(dir.filePath(".Справка.docx.saving-Xy34Zw")).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    Package::load(templatePath(QStringLiteral("Образец отчёта.xltx"))).save(path(QStringLiteral("Другой.xlsx")));

    EXPECT_EQ(temporaries(), (QStringList{".Выписка.docx.saving-Qr56St", ".Справка.docx.saving-Xy34Zw"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("Отчёт.xlsx.saving-copy")));
    ::close(running);
}

TEST_F(PackageTest, AFailedSaveLeavesTheFormerFileAndNoTemporary)
{
    const QString file = path(QStringLiteral("Отчёт.xlsx"));
    Package package = Package::load(templatePath(QStringLiteral("Образец отчёта.xltx")));
    package.save(file);
    const QByteArray before = Package::load(file).part("[Content_Types].xml");
    package.setStreamedPart(QStringLiteral("xl/broken.xml"),
                            [] { return [](std::string&) -> bool { throw std::runtime_error("no more data"); }; });
    EXPECT_THROW(package.save(file), OfficeError);
    EXPECT_EQ(Package::load(file).part("[Content_Types].xml"), before);
    EXPECT_FALSE(Package::load(file).contains(QStringLiteral("xl/broken.xml")));
    EXPECT_TRUE(temporaries().isEmpty());
}

}  // namespace
