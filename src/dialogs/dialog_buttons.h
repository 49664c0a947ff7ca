#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The two buttons of a shared dialog: OK ("BitBtn1", the default button,
// connected by the caller) and the cancelling button ("BitBtn2"), which
// rejects the dialog as Esc and the close box do.
struct DialogButtons {
    QDialogButtonBox* box;  // owned by the dialog
    QPushButton* ok;        // owned by the box
};

DialogButtons addDialogButtons(QDialog& dialog, const QString& cancelCaption);
