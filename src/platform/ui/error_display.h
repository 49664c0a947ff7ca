#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace ui {

// The message an escaped exception shows: a database error's own text, a
// standard exception's what(); nothing for a silent db::Abort.
std::optional<QString> exceptionMessage(std::exception_ptr error);

// Shows an exception that escaped an event handler in an error box (through
// the error service); the program goes on. A db::Abort shows nothing.
void showException(std::exception_ptr error, QWidget* parent = nullptr);

// Runs a handler now and shows whatever it throws (over `parent`); false
// when it threw.
template <typename F>
bool runGuarded(F&& handler, QWidget* parent = nullptr)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        showException(std::current_exception(), parent);
        return false;
    }
}

// Runs a handler and shows whatever it throws; for connecting form handlers
// to signals: connect(button, &QPushButton::clicked, form, ui::guarded([=]{...})).
template <typename F>
auto guarded(F handler)
{
    // The constraint lets Qt see how many of a signal's arguments the
    // handler takes.
    return [handler = std::move(handler)](auto&&... args) requires std::is_invocable_v<const F&, decltype(args)...>
    {
        runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

// Tests replace the display to see the messages; the default shows an
// error box through the message service. Returns the previous service.
using ErrorService = std::function<void(const QString& message)>;
ErrorService setErrorService(ErrorService service);

}  // namespace ui
