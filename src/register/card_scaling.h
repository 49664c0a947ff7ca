#pragma once

#include <QSize>

namespace patients {

// The card's window size on a screen: the design height follows the
// screen's height / 900 on every screen, the design width grows with the
// screen's width / 1366 only on screens wider than 1366 pixels (halves
// round to even); the controls themselves follow through the layouts.
QSize scaledCardSize(const QSize& screen);

}  // namespace patients
