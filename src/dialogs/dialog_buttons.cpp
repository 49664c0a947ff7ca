/*
 * Builds the button row of a dialog. The box's own accepted signal is left unconnected, so OK does
 * nothing until the caller connects it.
 */
#include "dialogs/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

DialogButtons addDialogButtons(QDialog& dialog, const QString& cancelCaption)
{
    auto* box = new QDialogButtonBox(&dialog);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    // reject is virtual, so a dialog's own override runs here too.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {box, ok};
}
