/*
 * Makes a named push button without the auto-default that QPushButton otherwise takes on inside a
 * QDialog.
 */
#include "register/form_button.h"

#include <QPushButton>

namespace patients {

QPushButton* formButton(const QString& name, const QString& caption, QWidget* parent, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

}  // namespace patients
