#include "register/card_scaling.h"

#include <cmath>

namespace patients {

namespace {

constexpr QSize kDesignSize{951, 725};
constexpr double kDesignScreenWidth = 1366;
constexpr double kDesignScreenHeight = 900;

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));   // the default rounding mode sends halves to even
}

}  // namespace

QSize scaledCardSize(const QSize& screen)
{
    const double a = kDesignScreenHeight / screen.height();
    const double b = kDesignScreenWidth / screen.width();
    const int height = roundHalfEven(kDesignSize.height() / a);
    const int width = b < 1 ? roundHalfEven(kDesignSize.width() / b) : kDesignSize.width();
    return {width, height};
}

}  // namespace patients
