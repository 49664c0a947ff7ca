#include "platform/office/detached_process.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace office {
namespace {

// Carries exec's failure from the program's process back to us; it closes
// by itself when exec succeeds.
constexpr int kReportFd = 3;

// The forked child of a program that may run several threads: only
// async-signal-safe calls from here on. It starts a session of its own and
// forks again, so that the program started is not our child and never
// lingers as a zombie once it ends.
[[noreturn]] void becomeProgram(char* const argv[], int report)
{
    if ((report != kReportFd && ::dup2(report, kReportFd) < 0) || ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC) < 0)
        ::_exit(1);
    ::closefrom(kReportFd + 1);
    ::setsid();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &byDefault, nullptr);  // those the system keeps refuse, which is right
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const pid_t program = ::fork();
    if (program != 0)
        ::_exit(program < 0 ? 1 : 0);
    ::execv(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(kReportFd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

bool startDetached(const QString& program, const QStringList& arguments)
{
    // Everything the child uses is made before the fork.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0)
        becomeProgram(argv.data(), report[1]);
    ::close(report[1]);
    int status = 0;
    pid_t reaped = child;
    if (child > 0) {
        while ((reaped = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    int execError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return child > 0 && reaped == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace office
