/*
 * Wraps event delivery in a catch-all: an exception from a handler goes to showException() and the
 * event is reported as handled.
 */
#include "platform/ui/application.h"

#include "platform/ui/error_display.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return true;
    }
}

}  // namespace ui
