/*
 * Turns exceptions into messages and sends them to one replaceable display function, falling back
 * to an error box when none is installed.
 */
#include "platform/ui/error_display.h"

#include "platform/db/error.h"
#include "platform/text/cp1251.h"
#include "platform/ui/message_box.h"

#include <utility>

namespace ui {
namespace {

// Created on first use and empty until setErrorService() fills it; empty selects the box.
ErrorService& service()
{
    static ErrorService instance;
    return instance;
}

}  // namespace

std::optional<QString> exceptionMessage(std::exception_ptr error)
{
    try {
        // Rethrowing recovers the type, and the first matching handler wins, so the specific types
        // stand before std::exception. The pointer must not be null.
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return std::nullopt;
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const text::EncodingError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Непредвиденная ошибка.");
    }
}

void showException(std::exception_ptr error, QWidget* parent)
{
    const std::optional<QString> message = exceptionMessage(error);
    if (!message)
        return;
    if (service())
        service()(*message);
    else
        messageBox(*message, MsgKind::Error, mbOK, parent);
}

ErrorService setErrorService(ErrorService newService)
{
    ErrorService previous = std::move(service());
    service() = std::move(newService);
    return previous;
}

}  // namespace ui
