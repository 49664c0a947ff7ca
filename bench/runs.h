#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// The figures of one measure taken several times. The first run meets cold
// caches (the file's pages, the first prepare, the allocator's first pages)
// and is reported apart; the figure compared is the median of the runs
// after it, which one run disturbed by other work on the machine does not move.
struct Figures {
    double cold = 0;
    double median = 0;
};

// `samples` in the order taken; the first is the cold run.
inline Figures figuresOf(std::vector<double> samples)
{
    Figures f;
    if (samples.empty())
        return f;
    f.cold = samples.front();
    if (samples.size() == 1) {
        f.median = f.cold;
        return f;
    }
    std::vector<double> warm(samples.begin() + 1, samples.end());
    std::sort(warm.begin(), warm.end());
    const std::size_t n = warm.size();
    f.median = n % 2 ? warm[n / 2] : (warm[n / 2 - 1] + warm[n / 2]) / 2;
    return f;
}

// Milliseconds of one run.
inline double timeOnce(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds of `run`, taken `runs` times; `prepare` goes before each run, untimed.
inline Figures timeRuns(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {})
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        samples.push_back(timeOnce(run));
    }
    return figuresOf(samples);
}
