/*
 * Turns a blocked SIGTERM or SIGINT into the Qt signal received() through a signalfd, and lets
 * report runs poll for the same arrival. block() must run first, since only blocked signals wait
 * for the descriptor.
 */
#include "app/termination_signals.h"

#include "reports/report_run.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

void TerminationSignals::block()
{
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent), fd_(-1), notifier_(nullptr)
{
    const sigset_t set = terminationSet();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0)
        return;  // the signals then stay blocked and pending: nothing ends the program midway
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    reports::setEndRequested([this] { return requested(); });
}

TerminationSignals::~TerminationSignals()
{
    reports::setEndRequested({});
    // Deleted before the descriptor closes; left to the QObject parent, it would go only
    // afterwards.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void TerminationSignals::readSignal()
{
    signalfd_siginfo info;
    // SIGTERM and SIGINT pending together emit twice; then the non-blocking read fails on the
    // empty descriptor and ends the loop.
    while (::read(fd_, &info, sizeof info) == ssize_t(sizeof info)) {
        arrived_ = true;
        emit received();
    }
}

bool TerminationSignals::requested() const
{
    // Reading the descriptor removes the signal from the pending set, so sigpending() alone would
    // miss it.
    if (arrived_)
        return true;
    sigset_t pending;
    if (sigpending(&pending) != 0)
        return false;
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}
