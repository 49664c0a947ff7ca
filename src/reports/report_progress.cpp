#include "reports/report_progress.h"

#include "reports/report_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

namespace reports {

namespace {

struct ProgressState {
    // QPointer becomes null when the bar is destroyed, so the checks of `bar` also cover a window
    // that has gone.
    QPointer<QProgressBar> bar;
    int position = 0;
    int maximum = 0;
    std::chrono::milliseconds interval{50};
    QElapsedTimer sincePaint;
};

ProgressState& state()
{
    static ProgressState s;
    return s;
}

// Puts the position on the bar and lets every window paint what is due.
void paint(ProgressState& s)
{
    s.bar->setValue(s.position);
    s.bar->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    s.sincePaint.restart();
}

}  // namespace

void setProgressBar(QProgressBar* bar)
{
    state().bar = bar;
}

void showProgress(int maximum)
{
    ProgressState& s = state();
    s.position = 0;
    s.maximum = maximum;
    if (!s.bar)
        return;
    s.bar->setRange(0, maximum);
    s.bar->setVisible(true);
    paint(s);
}

void stepProgress()
{
    stopIfEndRequested();
    ProgressState& s = state();
    s.position = s.position >= s.maximum ? 0 : s.position + 1;
    if (s.bar && s.sincePaint.isValid() && s.sincePaint.elapsed() >= s.interval.count())
        paint(s);
}

void hideProgress()
{
    if (ProgressState& s = state(); s.bar)
        s.bar->setVisible(false);
}

void setRepaintInterval(std::chrono::milliseconds interval)
{
    state().interval = interval;
}

}  // namespace reports
