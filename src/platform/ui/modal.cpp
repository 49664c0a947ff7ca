#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <utility>

namespace ui {
namespace {

// Forms live without a parent widget (each is reached through its form
// variable), so the window system is told which window a modal form belongs
// to; otherwise it may stack the opener above the form it waits for.
void keepAboveOpener(QDialog& dialog)
{
    QWidget* opener = QApplication::activeWindow();
    if (dialog.parentWidget() || !opener || opener == &dialog)
        return;
    dialog.winId();  // creates the native window the hint belongs to
    QWindow* window = dialog.windowHandle();
    if (!window)
        return;
    // A form opened earlier from this one (a card opened from a book, the
    // book now opened from the card) no longer belongs to it: a window that
    // became its own ancestor would keep the modality checks, which walk
    // the chain of openers, going for ever.
    for (QWindow* below = opener->windowHandle(); below; below = below->transientParent())
        if (below->transientParent() == window)
            below->setTransientParent(nullptr);
    window->setTransientParent(opener->windowHandle());
}

ModalService& service()
{
    static ModalService instance;
    return instance;
}

}  // namespace

int showModal(QDialog& dialog)
{
    keepAboveOpener(dialog);
    if (!service())
        return dialog.exec();
    dialog.setModal(true);
    dialog.show();
    const int code = service()(dialog);
    if (dialog.isVisible())
        dialog.done(code);
    return code;
}

ModalService setModalService(ModalService newService)
{
    ModalService previous = std::move(service());
    service() = std::move(newService);
    return previous;
}

}  // namespace ui
