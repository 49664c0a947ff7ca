#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace ui {
class FieldDataLink;
}

namespace patients {

// Runs a handler when the user leaves a bound control, after the control
// has written what it holds to its field. The watcher belongs to the
// control.
class ExitWatcher : public QObject {
public:
    ExitWatcher(QWidget* control, ui::FieldDataLink& link, std::function<void()> onExit);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::FieldDataLink& link_;
    std::function<void()> onExit_;
};

}  // namespace patients
