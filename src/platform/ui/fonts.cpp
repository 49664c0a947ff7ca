/*
 * Picks a fixed-width font, preferring Liberation Mono when it is installed.
 */
#include "platform/ui/fonts.h"

#include <QFontDatabase>

namespace ui {

QFont courierNewFont(int pointSize, bool bold)
{
    QFont font = QFontDatabase::hasFamily(QStringLiteral("Liberation Mono"))
                     ? QFont(QStringLiteral("Liberation Mono"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Qt accepts only sizes above zero, so the default of -1 keeps the font's own size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace ui
