/*
 * Turns a control's loss of focus into a stored field value followed by a handler call, while the
 * event itself still reaches the control.
 */
#include "register/exit_watcher.h"

#include "platform/ui/error_display.h"
#include "platform/ui/field_data_link.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace patients {

ExitWatcher::ExitWatcher(QWidget* control, ui::FieldDataLink& link, std::function<void()> onExit)
    : QObject(control), link_(link), onExit_(std::move(onExit))
{
    control->installEventFilter(this);
}

bool ExitWatcher::eventFilter(QObject*, QEvent* event)
{
    // A popup that takes the focus, such as a context menu, doesn't count as leaving.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        ui::guarded([this] {
            // Comes first so that the handler finds the new value in the field.
            link_.updateRecord();
            onExit_();
        })();
    }
    return false;
}

}  // namespace patients
