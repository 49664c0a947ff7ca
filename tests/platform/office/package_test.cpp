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
#include <QRegularExpression>
#include <sys/wait.h>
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

// 520 parts of just under 1 MB each: every part stays within the bounds,
// the whole does not, and the refusal names the whole's size.
TEST_F(PackageTest, APackageThatUnpacksBeyondAnyTemplateIsRefusedNamingItsTotal)
{
    Package package = Package::load(templatePath(QStringLiteral("Образец документа.dotx")));
    const qsizetype partSize = (qsizetype(1) << 20) - 1;
    for (int n = 1; n <= 520; ++n)
        package.setStreamedPart(QStringLiteral("word/media/part%1.bin").arg(n), [partSize] {
            return [partSize](std::string& out) {
                out.append(size_t(partSize), 'A');
                return false;
            };
        });
    const QString file = path(QStringLiteral("Большой.dotx"));
    package.save(file);

    try {
        Package::load(file);
        ADD_FAILURE() << "opened " << file.toStdString();
    } catch (const OfficeError& e) {
        const QRegularExpressionMatch total =
            QRegularExpression(QStringLiteral("распаковывается в (\\d+) МБ")).match(e.message());
        ASSERT_TRUE(total.hasMatch()) << e.what();
        EXPECT_GE(total.captured(1).toInt(), 520) << e.what();
        EXPECT_TRUE(e.message().contains(file)) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("часть"))) << e.what();
    }
}

// Short texts by the million take a small part but gigabytes once loaded:
// a template's shared strings are bounded by their number, and counted
// before anything is parsed.
TEST_F(PackageTest, ATemplateOfTooManyTextsIsRefusedNamingTheFileAndPart)
{
    const QString saved = path(QStringLiteral("С текстом.xltx"));
    {
        const std::unique_ptr<office::Workbook> book =
            office::Workbook::fromTemplate(templatePath(QStringLiteral("Образец отчёта.xltx")));
        book->sheetAt(0).setText(1, 1, QStringLiteral("текст"));
        book->save(saved);
    }
    Package package = Package::load(saved);
    ASSERT_TRUE(package.contains(QStringLiteral("xl/sharedStrings.xml")));
    const int count = (1 << 20) + 1;
    package.setStreamedPart(QStringLiteral("xl/sharedStrings.xml"), [count] {
        int next = 0;
        return [count, next](std::string& out) mutable {
            if (next == 0)
                out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
            for (const int end = std::min(count, next + 4096); next < end; ++next)
                out += "<si><t>" + std::to_string(next) + "</t></si>";
            if (next < count)
                return true;
            out += "</sst>";
            return false;
        };
    });
    const QString file = path(QStringLiteral("Много текстов.xltx"));
    package.save(file);

    ExcelApp = office::ExcelApplication::Create();
    expectRefused([&] { ExcelApp.WorkBooks.Add(file); }, file, "xl/sharedStrings.xml");
    ExcelApp = office::ExcelApplication();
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

// A save that is killed leaves its temporary behind; the next save in that
// folder removes it, and nothing else: not the temporary of a save still
// running, nor a file of the user's own that only looks like a temporary,
// however old.
TEST_F(PackageTest, ASaveRemovesOnlyTheTemporariesThatKilledSavesOfOursLeft)
{
    const QString sample = templatePath(QStringLiteral("Образец отчёта.xltx"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Package killed = Package::load(sample);
        killed.setStreamedPart(QStringLiteral("customXml/kill.xml"),
                               [] { return [](std::string&) -> bool { ::_exit(0); }; });
        killed.save(path(QStringLiteral("Убитый.xlsx")));
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QStringList killed = temporaries();
    ASSERT_EQ(killed.size(), 1);
    EXPECT_TRUE(killed.front().startsWith(QStringLiteral(".Убитый.xlsx.saving-"))) << killed.front().toStdString();

    const QStringList usersOwn{".Отчёт.xlsx.saving-Ab12Cd", ".Справка.docx.saving-1a2b3c"};
    for (const QString& name : usersOwn + QStringList{"Отчёт.xlsx.saving-copy"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK the user's own");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }

    // The next save begins while another one is still writing.
    Package running = Package::load(sample);
    QStringList seenByNext;
    running.setStreamedPart(QStringLiteral("customXml/probe.xml"), [&] {
        return [&](std::string& out) {
            Package::load(sample).save(path(QStringLiteral("Другой.xlsx")));
            seenByNext = temporaries();
            out = "<probe/>";
            return false;
        };
    });
    running.save(path(QStringLiteral("Идущий.xlsx")));

    ASSERT_EQ(seenByNext.size(), 3) << seenByNext.join(u' ').toStdString();
    EXPECT_TRUE(seenByNext.contains(usersOwn[0]) && seenByNext.contains(usersOwn[1]));
    EXPECT_FALSE(seenByNext.contains(killed.front()));
    EXPECT_EQ(temporaries(), usersOwn);
    EXPECT_TRUE(QFile::exists(dir.filePath("Отчёт.xlsx.saving-copy")));
    EXPECT_EQ(Package::load(path(QStringLiteral("Идущий.xlsx"))).part(QStringLiteral("customXml/probe.xml")),
              QByteArray("<probe/>"));
}

// The output folder given as a link to a folder, with or without a slash
// after it: the workbook is not shown, and nothing lands where it points.
TEST_F(PackageTest, AnOutputFolderThatIsALinkIsRefused)
{
    const QString target = path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(target));
    const QString link = path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    for (const QString& given : {link, link + u'/'}) {
        SCOPED_TRACE(given.toStdString());
        office::setOutputFolder(given);
        ExcelApp = office::ExcelApplication::Create();
        ExcelApp.WorkBooks.Add(templatePath(QStringLiteral("Образец отчёта.xltx")));
        try {
            ExcelApp.Application().Visible = true;
            ADD_FAILURE() << "shown through the link";
        } catch (const OfficeError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("не является папкой"))) << e.what();
        }
        ExcelApp = office::ExcelApplication();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(target).isEmpty());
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
