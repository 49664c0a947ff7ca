/*
 * Runs a form's handlers around the showing and closing of a QDialog, letting them veto the close.
 */
#include "platform/ui/form.h"

#include "platform/ui/error_display.h"

#include <QShowEvent>

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

Form::~Form()
{
    if (resetVariable_)
        resetVariable_();
}

void Form::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        runGuarded(
            [this] {
                FormShow();
                FormActivate();
            },
            this);
    }
    QDialog::showEvent(event);
}

void Form::done(int result)
{
    bool mayClose = false;
    if (!runGuarded([this, &mayClose] { mayClose = FormCloseQuery(); }, this) || !mayClose)
        return;
    if (!runGuarded([this] { FormClose(); }, this))
        return;
    QDialog::done(result);
    // The variable is cleared first so that callers can create a new form at once. Deletion is
    // deferred because this call may come from the form's own signal handler or modal loop.
    if (resetVariable_) {
        resetVariable_();
        deleteLater();
    }
}

}  // namespace ui
