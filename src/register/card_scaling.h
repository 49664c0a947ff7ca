#pragma once

#include <QSize>

namespace patients {

// A window's design size on a screen: the height follows the screen's
// height / 900 on every screen, the width the screen's width / 1366 only on
// screens wider than 1366 pixels (halves round to even).
QSize scaledSize(const QSize& design, const QSize& screen);

// The card's window size on a screen: the design height follows the
// screen's height / 900 on every screen, the design width grows with the
// screen's width / 1366 only on screens wider than 1366 pixels (halves
// round to even); the controls themselves follow through the layouts.
QSize scaledCardSize(const QSize& screen);

// The window size the card opens with: the scaled size, widened so that
// every tab shows its whole caption (tabsWidth), within the part of the
// screen that windows may use (available).
QSize cardWindowSize(const QSize& screen, const QSize& available, int tabsWidth);

}  // namespace patients
