#include "support/office/libreoffice.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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

}  // namespace testsupport
