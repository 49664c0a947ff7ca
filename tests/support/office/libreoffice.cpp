#include "support/office/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <utility>

namespace testsupport {

namespace {

// Attempts of one conversion whose soffice keeps dying by a signal.
constexpr int kAttempts = 3;

// Where the profile that every test's profile is copied from is kept, one
// per build (REGISTER_LO_PROFILE_TEMPLATE is set by the build).
QString profileTemplate()
{
    return QStringLiteral(REGISTER_LO_PROFILE_TEMPLATE);
}

Conversion runOnce(const QStringList& arguments, const QString& profile, int timeoutMs)
{
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(soffice(), QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                    QStringLiteral("--nolockcheck"),
                                    QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString()} +
                            arguments);
    Conversion result;
    result.ended = lo.waitForFinished(timeoutMs);
    if (!result.ended) {
        lo.kill();
        lo.waitForFinished();
    }
    // soffice is a shell script: a signal that ends the office process shows
    // as the script's exit code 128 + the signal's number.
    const bool normal = lo.exitStatus() == QProcess::NormalExit;
    result.exitCode = normal ? lo.exitCode() : -1;
    result.crashed = result.ended && (!normal || result.exitCode > 128);
    result.output = QString::fromLocal8Bit(lo.readAll());
    return result;
}

// Runs soffice with `arguments` on `profile`, made afresh from `seed` (when
// given) before each attempt, again while soffice dies by a signal.
Conversion runWithRetries(const QStringList& arguments, const QString& profile, const QString& seed, int timeoutMs)
{
    Conversion result;
    QString earlier;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QDir(profile).removeRecursively();
        if (!seed.isEmpty())
            std::filesystem::copy(seed.toStdString(), profile.toStdString(), std::filesystem::copy_options::recursive);
        result = runOnce(arguments, profile, timeoutMs);
        if (!result.crashed)
            break;
        earlier += QStringLiteral("[soffice died, exit code %1]\n%2").arg(result.exitCode).arg(result.output);
    }
    result.output = earlier + result.output;
    return result;
}

// Sets up the build's profile template once: one small conversion on an
// empty profile, under a lock that the test programs of one run share, so
// that LibreOffice's first start happens once and alone. Built under a
// temporary name and renamed when the conversion succeeded, so a template
// that exists is whole. Returns the template, or empty when it could not
// be made (each conversion then starts on an empty profile).
QString preparedProfile()
{
    static std::once_flag once;
    static QString prepared;
    std::call_once(once, [] {
        const QString target = profileTemplate();
        QDir().mkpath(QFileInfo(target).path());
        QLockFile lock(target + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            return;
        if (!QFileInfo::exists(target)) {
            const QString partial = target + QStringLiteral(".partial");
            const QString sample = partial + QStringLiteral("-sample.txt");
            QFile file(sample);
            if (!file.open(QIODevice::WriteOnly) || file.write("LibreOffice") < 0)
                return;
            file.close();
            const Conversion run = runWithRetries({QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                                   QStringLiteral("--outdir"), partial + QStringLiteral("-out"), sample},
                                                  partial, QString(), 300000);
            const bool converted = run.exitCode == 0 && QFileInfo::exists(partial + QStringLiteral("-out/") +
                                                                           QFileInfo(sample).completeBaseName() +
                                                                           QStringLiteral(".pdf"));
            QFile::remove(sample);
            QDir(partial + QStringLiteral("-out")).removeRecursively();
            if (!converted || !QDir().rename(partial, target)) {
                QDir(partial).removeRecursively();
                return;
            }
        }
        prepared = target;
    });
    return prepared;
}

}  // namespace

QString soffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

Conversion convertWithLibreOffice(const QStringList& files, const QString& filter, const QString& folder,
                                  const QString& profile, int timeoutMs)
{
    return runWithRetries(QStringList{QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder} + files,
                          profile, preparedProfile(), timeoutMs);
}

int pdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

void expectEachOpensInLibreOffice(const QStringList& files, const QString& work)
{
    if (soffice().isEmpty())
        return;
    for (const auto& [suffix, converted] : {std::pair{"xlsx", "csv"}, std::pair{"docx", "txt"}}) {
        const QStringList kind = files.filter(QRegularExpression(QStringLiteral("\\.%1$").arg(suffix)));
        if (kind.isEmpty())
            continue;
        const QDir into(QDir(work).filePath(QString::fromLatin1(suffix)));
        // Both kinds use the same profile folder, which works because the runs follow one another:
        // a run that did not end leaves the function at the first ASSERT.
        const Conversion run = convertWithLibreOffice(kind, QString::fromLatin1(converted), into.path(),
                                                      QDir(work).filePath(QStringLiteral("lo-profile")), 600000);
        ASSERT_TRUE(run.ended) << "LibreOffice did not convert the " << suffix << " files";
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        // Only the last suffix is replaced: "a.b.xlsx" must give "a.b.csv".
        for (const QString& file : kind)
            EXPECT_TRUE(into.exists(QFileInfo(file).completeBaseName() + QLatin1Char('.') + QLatin1String(converted)))
                << file.toStdString() << "\n"
                << run.output.toStdString();
    }
}

}  // namespace testsupport
