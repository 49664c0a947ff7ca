#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// One measured run in a child process of its own, so that its peak memory
// is its own and not the maximum of everything the benchmark did before.
// `work` returns the seconds it measured itself, or a negative number to
// have the whole run timed.
struct ChildRun {
    double seconds = 0;
    long peakKilobytes = 0;
};

inline ChildRun runInChild(const std::function<double()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const auto start = std::chrono::steady_clock::now();
        double seconds = work();
        if (seconds < 0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool written = ::write(pipeFds[1], &seconds, sizeof seconds) == sizeof seconds;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    const bool read = ::read(pipeFds[0], &run.seconds, sizeof run.seconds) == sizeof run.seconds;
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the measured run failed\n");
        std::exit(1);
    }
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}
