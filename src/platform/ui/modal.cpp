#include "platform/ui/modal.h"

#include <QDialog>
#include <utility>

namespace ui {
namespace {

ModalService& service()
{
    static ModalService instance;
    return instance;
}

}  // namespace

int showModal(QDialog& dialog)
{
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
