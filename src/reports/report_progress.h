#pragma once

#include <chrono>

class QProgressBar;

// The main window's progress bar as the reports drive it. The main window
// sits above the reports: it registers its bar here when it is built, and a
// report run without a registered bar (a test of a builder) shows nothing.
namespace reports {

void setProgressBar(QProgressBar* bar);  // not owned; nullptr forgets it

// Shows the bar at position 0 with the given maximum.
void showProgress(int maximum);
// One step. Past its maximum the bar starts again at 0, so a run of more
// rows than the maximum keeps moving. The main thread is busy with the
// report, so the step lets the windows paint themselves (without taking
// any input) at most once per repaint interval: the program never looks
// frozen, and a run of half a million rows does not spend its time painting.
// A run asked to end stops at its next step (see stopIfEndRequested).
void stepProgress();
void hideProgress();

// 50 ms unless a test asks for every step to be shown.
void setRepaintInterval(std::chrono::milliseconds interval);

}  // namespace reports
