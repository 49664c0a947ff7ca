#pragma once

#include <QApplication>

namespace ui {

// The program's application object: an exception that escapes an event
// handler is shown in an error box and the event loop goes on, as the
// register's users expect from every window.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
