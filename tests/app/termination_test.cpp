// SIGTERM and SIGINT end the real program as the user's closing does.

#include "support/db/read_back.h"
#include "support/db/register_schema.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Whether the process has both termination signals blocked, which the
// program does first of all: from then on a signal waits for its loop.
bool blocksTerminationSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigBlk:"))
            continue;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
        const qulonglong wanted = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
        return (mask & wanted) == wanted;
    }
    return false;
}

void start(QProcess& program, const QString& path, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(path, arguments);
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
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

        // The program reads "Reg.INI" beside itself, so it runs from a folder of its own.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString probe = folder.filePath(QStringLiteral("register_signal_probe"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SIGNAL_PROBE), probe));
        QFile settings(folder.filePath(QStringLiteral("Reg.INI")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(("[options]\nDBPath=" + database.path() + "\nDBUser=SYSDBA\n").toUtf8());
        settings.close();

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

}  // namespace
