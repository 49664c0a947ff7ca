#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// The kinds and buttons of the register's message boxes.
enum class MsgKind { Information, Warning, Error, Confirmation };

enum MsgButton : int {
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
};
constexpr int mbOKCancel = mbOK | mbCancel;
constexpr int mbYesNo = mbYes | mbNo;

// Which button closed the box; Closed when the window's close box (or
// Escape without a Cancel button) closed it.
enum class MsgResult { OK, Cancel, Yes, No, Closed };

struct MessageRequest {
    QString text;
    QString caption;
    MsgKind kind;
    int buttons;
    QWidget* owner = nullptr;  // not owned: the window the box stands in front of
};

// Shows a modal message box through the current message service. The box
// belongs to `parent`'s window, or else to the window the user works in
// (the active modal dialog, the active window), so it is always in front
// of the window that raised it.
MsgResult messageBox(const QString& text, MsgKind kind, int buttons = mbOK, QWidget* parent = nullptr,
                     const QString& caption = QString());

// Tests replace the service to answer boxes in advance; an empty function
// restores the real one. Returns the previous service.
using MessageService = std::function<MsgResult(const MessageRequest&)>;
MessageService setMessageService(MessageService service);

}  // namespace ui
