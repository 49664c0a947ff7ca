/*
 * Accepts a FocusIn event as control entry unless its reason is window activation or a pop-up.
 */
#include "refbooks/control_entry.h"

#include <QFocusEvent>

namespace refbooks {

bool isControlEntry(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace refbooks
