#include "support/office/libreoffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

QString soffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

Conversion convertWithLibreOffice(const QStringList& files, const QString& filter, const QString& folder,
                                  const QString& profile, int timeoutMs)
{
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(soffice(), QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                    QStringLiteral("--nolockcheck"),
                                    QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                    QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder} +
                            files);
    Conversion result;
    result.ended = lo.waitForFinished(timeoutMs);
    if (!result.ended) {
        lo.kill();
        lo.waitForFinished();
    }
    result.exitCode = lo.exitStatus() == QProcess::NormalExit ? lo.exitCode() : -1;
    result.output = QString::fromLocal8Bit(lo.readAll());
    return result;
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
        const Conversion run = convertWithLibreOffice(kind, QString::fromLatin1(converted), into.path(),
                                                      QDir(work).filePath(QStringLiteral("lo-profile")), 600000);
        ASSERT_TRUE(run.ended) << "LibreOffice did not convert the " << suffix << " files";
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        for (const QString& file : kind)
            EXPECT_TRUE(into.exists(QFileInfo(file).completeBaseName() + QLatin1Char('.') + QLatin1String(converted)))
                << file.toStdString() << "\n"
                << run.output.toStdString();
    }
}

}  // namespace testsupport
