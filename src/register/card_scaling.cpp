/*
 * Computes window sizes from a design size and the screen, then fits the card's window to its tabs
 * and to the available area.
 */
#include "register/card_scaling.h"

#include <algorithm>
#include <cmath>

namespace patients {

namespace {

constexpr QSize kDesignSize{951, 725};
constexpr double kDesignScreenWidth = 1366;
constexpr double kDesignScreenHeight = 900;

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));  // the default rounding mode sends halves to even
}

}  // namespace

QSize scaledSize(const QSize& design, const QSize& screen)
{
    const double a = kDesignScreenHeight / screen.height();
    const double b = kDesignScreenWidth / screen.width();
    // On a 1920x1080 screen a is 0.833, so 725 becomes 870; b is 0.711, so 951 becomes 1337.
    const int height = roundHalfEven(design.height() / a);
    const int width = b < 1 ? roundHalfEven(design.width() / b) : design.width();
    return {width, height};
}

QSize scaledCardSize(const QSize& screen)
{
    return scaledSize(kDesignSize, screen);
}

QSize cardWindowSize(const QSize& screen, const QSize& available, int tabsWidth)
{
    QSize size = scaledCardSize(screen);
    size.setWidth(std::max(size.width(), tabsWidth));
    // Applied last, so the available area wins even over the width the tabs ask for.
    return size.boundedTo(available);
}

}  // namespace patients
