#pragma once

#include <QString>

class QMenu;
class QToolButton;
class QWidget;

namespace patients {

// A "Печать" button that drops down its menu of documents; both are named
// after their components.
struct PrintButton {
    QToolButton* button;  // owned by the parent
    QMenu* menu;          // owned by the button
};
PrintButton printButton(const QString& buttonName, const QString& menuName, QWidget* parent);

}  // namespace patients
