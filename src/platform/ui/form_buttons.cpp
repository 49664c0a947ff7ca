/*
 * Creates the buttons and button rows that forms share, with fixed object names and Enter
 * behaviour.
 */
#include "platform/ui/form_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QPushButton* formButton(const QString& name, const QString& caption, QWidget* parent, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press them.
    button->setAutoDefault(false);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// The row has no parent yet, so the caller owns it until it is put into a layout or set on a
// widget.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> leading, std::initializer_list<QWidget*> trailing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : leading)
        row->addWidget(control);
    row->addStretch();
    for (QWidget* control : trailing)
        row->addWidget(control);
    return row;
}

DialogButtons addDialogButtons(QDialog& dialog, const QString& cancelCaption)
{
    auto* box = new QDialogButtonBox(&dialog);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    // Connected to the button itself, so the caller need not connect the box's rejected signal;
    // doing so as well would call reject() twice.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {box, ok};
}

}  // namespace ui
