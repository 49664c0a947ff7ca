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

// The median of `values` (0 for none).
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// `samples` in the order taken; the first is the cold run.
inline Figures figuresOf(const std::vector<double>& samples)
{
    Figures f;
    if (samples.empty())
        return f;
    f.cold = samples.front();
    f.median = samples.size() == 1 ? f.cold : medianOf(std::vector<double>(samples.begin() + 1, samples.end()));
    return f;
}

// The median of the ratios `ours[i] / reference[i]` of the runs after the
// cold one, where each pair was taken one right after the other. A shared
// virtual machine changes speed between rounds by more than the difference
// measured; the two runs of a pair meet one speed, so their ratio does not
// move with it.
inline double pairedRatio(const std::vector<double>& ours, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (std::size_t i = 1; i < ours.size() && i < reference.size(); ++i)
        ratios.push_back(ours[i] / reference[i]);
    return medianOf(ratios);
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
