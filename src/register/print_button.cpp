/*
 * Builds a tool button that opens its menu on press; the menu comes back empty, and as the
 * button's child it is deleted with it.
 */
#include "register/print_button.h"

#include <QMenu>
#include <QToolButton>

namespace patients {

PrintButton printButton(const QString& buttonName, const QString& menuName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("Печать"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    button->setMenu(menu);
    return {button, menu};
}

}  // namespace patients
