#pragma once

#include <functional>

class QDialog;

namespace ui {

// Shows a form modally through the current modal service and returns the
// dialog's result code (QDialog::Accepted, QDialog::Rejected or the code a
// form passed to done()).
int showModal(QDialog& dialog);

// Tests replace the service to work a dialog without anyone at the screen:
// the dialog is already shown (its show event has run) when the service
// gets it; the service returns the result code, and a dialog still visible
// afterwards is closed with that code. An empty function restores the real
// modal loop. Returns the previous service.
using ModalService = std::function<int(QDialog&)>;
ModalService setModalService(ModalService service);

}  // namespace ui
