#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace patients {

// A button of a register form, named after its component; Enter in a grid
// or an edit box never presses it.
QPushButton* formButton(const QString& name, const QString& caption, QWidget* parent,
                        const QString& hint = QString());

}  // namespace patients
