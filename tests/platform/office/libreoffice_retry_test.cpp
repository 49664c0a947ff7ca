// The tests' LibreOffice runner makes a conversion again when soffice dies
// by a signal, and only then: a stand-in soffice on PATH dies or exits as
// each case tells it, counting the calls that convert the probe file.

#include "support/office/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    int deaths;        // calls that end by SIGABRT before the others exit
    int exitCode;      // how the others exit
    int calls;         // calls the conversion makes
    bool crashed;      // the result says soffice kept dying
    int resultCode;
};

class LibreOfficeRetryTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile script(dir.filePath(QStringLiteral("soffice")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Only calls that name the probe are counted and answered as the case
        // says; the one that sets up the shared profile is refused. A death
        // is the office process's, seen through the script as soffice's is.
        script.write(QStringLiteral(
                         "#!/bin/sh\n"
                         "case \"$*\" in *probe.txt*) ;; *) exit 1 ;; esac\n"
                         "n=$(cat '%1' 2>/dev/null || echo 0); n=$((n + 1)); echo $n > '%1'\n"
                         "[ $n -le %2 ] && { sh -c 'kill -ABRT $$'; exit $?; }\n"
                         "exit %3\n")
                         .arg(counter(), QString::number(GetParam().deaths), QString::number(GetParam().exitCode))
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        path = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8() + ':' + path);
    }
    void TearDown() override { qputenv("PATH", path); }

    QString counter() const { return dir.filePath(QStringLiteral("calls")); }
    int calls() const
    {
        QFile file(counter());
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    QTemporaryDir dir;
    QByteArray path;
};

TEST_P(LibreOfficeRetryTest, ConvertsAgainOnlyWhenSofficeDiesByASignal)
{
    const Case& c = GetParam();
    const testsupport::Conversion run = testsupport::convertWithLibreOffice(
        {dir.filePath(QStringLiteral("probe.txt"))}, QStringLiteral("pdf"), dir.filePath(QStringLiteral("out")),
        dir.filePath(QStringLiteral("profile")), 60000);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(run.crashed, c.crashed);
    EXPECT_EQ(run.exitCode, c.resultCode) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LibreOfficeRetryTest,
                         ::testing::Values(Case{"FirstStartDies", 1, 0, 2, false, 0},
                                           Case{"TwoDeaths", 2, 0, 3, false, 0},
                                           Case{"DiesEveryTime", 9, 0, 3, true, 134},
                                           Case{"ReportedFailure", 0, 1, 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
