// SIGTERM and SIGINT end the real program as the user's closing does, and
// the program leaves nothing behind that keeps its register locked.

#include "support/db/read_back.h"
#include "support/db/register_schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

// The line of /proc/PID/status that starts with `key`, without the key.
QByteArray statusLine(qint64 pid, const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    return {};
}

// Whether the process has both termination signals blocked, which the
// program does first of all: from then on a signal waits for its loop.
bool blocksTerminationSignals(qint64 pid)
{
    const qulonglong mask = statusLine(pid, "SigBlk:").toULongLong(nullptr, 16);
    const qulonglong wanted = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
    return (mask & wanted) == wanted;
}

void start(QProcess& program, const QString& path, const QStringList& arguments = {},
           const QProcessEnvironment& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(extra);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(path, arguments);
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
}

// The probe reads "Reg.INI" beside itself, so it runs from a folder of its
// own, with settings for the register.
void placeProbe(const QTemporaryDir& folder, const testsupport::TempDatabase& database, QString& probe)
{
    ASSERT_TRUE(folder.isValid());
    probe = folder.filePath(QStringLiteral("register_signal_probe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SIGNAL_PROBE), probe));
    QFile settings(folder.filePath(QStringLiteral("Reg.INI")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(("[options]\nDBPath=" + database.path() + "\nDBUser=SYSDBA\n").toUtf8());
}

void expectCleanExit(QProcess& program)
{
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program lives on after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(Termination, TheProgramAtItsLoginPromptEndsOnEitherSignal)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess program;
        start(program, QStringLiteral(REGISTER_PROGRAM));
        for (int tries = 0; tries < 500 && !blocksTerminationSignals(program.processId()); ++tries)
            QThread::msleep(10);
        ASSERT_TRUE(blocksTerminationSignals(program.processId()));
        ::kill(pid_t(program.processId()), signal);
        expectCleanExit(program);
    }
}

// The program connected to an embedded register, the user at a patient's
// card with a change not saved: a signal closes the program as closing its
// main window does. The card is not saved, the session's commit runs, the
// connection is closed, and the process ends.
TEST(Termination, ASignalDuringWorkClosesTheSessionAndStoresNothingUnsaved)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::TempDatabase database = testsupport::freshRegister();
        database.exec(
            "insert into KARTA (NOM, FAM, IMJA, OTCH, FONE) values (1, 'Иванов', 'Иван', 'Иванович', '111');");
        database.database().close();  // the embedded engine lets one process at a time hold the file

        QTemporaryDir folder;
        QString probe;
        ASSERT_NO_FATAL_FAILURE(placeProbe(folder, database, probe));

        QProcess program;
        start(program, probe, {QStringLiteral("SYSDBA")});
        while (!program.canReadLine() && program.waitForReadyRead(60000)) {
        }
        ASSERT_EQ(program.readLine().trimmed(), QByteArray("ready"));
        ::kill(pid_t(program.processId()), signal);
        expectCleanExit(program);

        database.database().open();
        EXPECT_EQ(testsupport::scalar(database, "select FONE from KARTA where NOM = 1").toString().toStdString(),
                  "111");
        EXPECT_EQ(
            testsupport::scalar(database, "select NAME from SP_RAION where COD_RAION = 901").toString().toStdString(),
            "Заречный");
    }
}

// A viewer the program opened a workbook in runs on after the program has
// ended: the register opens again meanwhile (the viewer holds none of the
// database's descriptors), and the viewer has its signals back and a session
// of its own, so what ends the program's session does not end it.
TEST(Termination, TheRegisterOpensAgainWhileAViewerTheProgramOpenedStillRuns)
{
    testsupport::TempDatabase database = testsupport::freshRegister();
    database.database().close();
    QTemporaryDir folder;
    QString probe;
    ASSERT_NO_FATAL_FAILURE(placeProbe(folder, database, probe));
    // The viewer: a "soffice" that notes its process and waits.
    const QString viewerDir = folder.filePath(QStringLiteral("viewer"));
    ASSERT_TRUE(QDir().mkpath(viewerDir));
    QFile viewer(viewerDir + QStringLiteral("/soffice"));
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    viewer.write("#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 120\n");
    viewer.close();
    ASSERT_TRUE(viewer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("PATH"), viewerDir + u':' + qEnvironmentVariable("PATH"));
    extra.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    QProcess program;
    start(program, probe, {QStringLiteral("SYSDBA"), QStringLiteral("view")}, extra);
    expectCleanExit(program);

    QFile pidFile(viewer.fileName() + QStringLiteral(".pid"));
    qint64 pid = 0;
    for (int tries = 0; tries < 500 && pid == 0; ++tries) {
        if (pidFile.open(QIODevice::ReadOnly)) {
            pid = pidFile.readAll().trimmed().toLongLong();
            pidFile.close();
        }
        if (pid == 0)
            QThread::msleep(10);
    }
    ASSERT_NE(pid, 0) << "the viewer was not started";
    struct ViewerEnd {
        qint64 pid;
        ~ViewerEnd() { ::kill(pid_t(pid), SIGKILL); }
    } viewerEnd{pid};
    ASSERT_EQ(::kill(pid_t(pid), 0), 0) << "the viewer no longer runs";

    EXPECT_NO_THROW(database.database().open());
    const QStringList descriptors =
        QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    EXPECT_EQ(descriptors.join(u' ').toStdString(), "0 1 2");
    EXPECT_EQ(statusLine(pid, "SigBlk:").toULongLong(nullptr, 16), 0u);
    EXPECT_EQ(statusLine(pid, "SigIgn:").toULongLong(nullptr, 16), 0u);
    EXPECT_NE(::getsid(pid_t(pid)), ::getsid(0));
}

}  // namespace
