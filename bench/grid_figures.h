#pragma once

// What a benchmark of a grid-showing command watches: the grid's first
// paint, and the longest pause of the event loop while the rest of the
// rows arrives.

#include <QEvent>
#include <QObject>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>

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
