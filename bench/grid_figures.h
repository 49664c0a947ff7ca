#pragma once

// What a benchmark of a grid-showing command measures, each run in a
// process of its own: the time to the grid's first paint, the longest pause
// of the event loop while the rest of the rows arrives, the time to the
// last row, and the process's peak memory.

#include "bench_child.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

struct GridTimes {
    double firstRows = 0;  // seconds
    double longestPause = 0;
    double complete = 0;
};

// Marks the moment a widget (the grid's viewport) first paints.
struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted)
            painted = true;
        return false;
    }
    bool painted = false;
};

// The longest time between two passes of the event loop while it lives.
struct LoopPauses : QObject {
    LoopPauses() { startTimer(0); }
    void timerEvent(QTimerEvent*) override
    {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    double longest = 0;  // seconds
};

// Runs `command`, then the event loop until `viewport` has painted (not
// waited for when the result is `empty`) and until `fetching` says every
// row has arrived.
inline GridTimes timeGridCommand(QWidget* viewport, const std::function<void()>& command,
                                 const std::function<bool()>& fetching, bool empty)
{
    FirstPaint paint;
    viewport->installEventFilter(&paint);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    command();
    while (!paint.painted && !empty)
        QCoreApplication::processEvents();
    GridTimes times;
    times.firstRows = since();
    LoopPauses pauses;
    while (fetching())
        QCoreApplication::processEvents();
    times.complete = since();
    times.longestPause = pauses.longest;
    viewport->removeEventFilter(&paint);
    return times;
}

// Runs `run` in a child process; the first paint and the longest pause
// come back through `file`, as the pipe carries one figure. Returns the
// child's peak memory in kilobytes.
inline long runGridChild(const QString& file, const std::function<GridTimes()>& run, GridTimes& times)
{
    const ChildRun child = runInChild([&] {
        const GridTimes t = run();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            std::exit(1);
        out.write(QByteArray::number(t.firstRows, 'f', 6) + ' ' + QByteArray::number(t.longestPause, 'f', 6));
        return t.complete;
    });
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        std::exit(1);
    const QList<QByteArray> figures = in.readAll().split(' ');
    times = {figures.value(0).toDouble(), figures.value(1).toDouble(), child.seconds};
    return child.peakKilobytes;
}
