#pragma once

#include <QString>
#include <initializer_list>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

// A push button of a form, named after its component; Enter in a grid or an
// edit box never presses it.
QPushButton* formButton(const QString& name, const QString& caption, QWidget* parent, const QString& hint = QString());

// A row of buttons (or other controls): `leading` at the left, `trailing`
// at the right, the free space between them; the row has no margins of its
// own. The caller puts the row into its layout (or sets it on a panel).
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> leading, std::initializer_list<QWidget*> trailing = {});

// The two buttons of a shared dialog: OK ("BitBtn1", the default button,
// connected by the caller) and the cancelling button ("BitBtn2"), which
// rejects the dialog as Esc and the close box do.
struct DialogButtons {
    QDialogButtonBox* box;  // owned by the dialog
    QPushButton* ok;        // owned by the box
};
DialogButtons addDialogButtons(QDialog& dialog, const QString& cancelCaption);

}  // namespace ui
