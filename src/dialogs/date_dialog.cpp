/*
 * Collects a date and passes it on as a period in the shared PeriodBegin and PeriodEnd. Activation
 * clears both, BitBtn1Click fills them and reject clears them again, so a caller tests for null
 * dates to learn that nothing was given.
 */
#include "dialogs/date_dialog.h"

#include "platform/text/dates.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "settings/shared_settings.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm32* Form32 = nullptr;

namespace {

void clearPeriod()
{
    PeriodBegin = QDate();
    PeriodEnd = QDate();
}

}  // namespace

TForm32::TForm32(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Задайте дату"));
    DateEdit1 = new ui::TDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));

    const ui::DialogButtons buttons = ui::addDialogButtons(*this, QStringLiteral("Отмена"));
    connect(buttons.ok, &QPushButton::clicked, this, &TForm32::BitBtn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DateEdit1);
    layout->addWidget(buttons.box);
}

void TForm32::FormActivate()
{
    clearPeriod();
}

void TForm32::BitBtn1Click()
{
    const QDate chosen = DateEdit1->date();
    // After the message the dialog still closes as accepted, so its result alone does not prove
    // that a date was set.
    if (chosen.isNull()) {
        ui::messageBox(QStringLiteral("Задайте дату."), ui::MsgKind::Information, ui::mbOK, this);
    } else {
        PeriodBegin = chosen;
        // 10 February 2024 gives a period ending on 29 February 2024.
        PeriodEnd = text::lastDayOfMonth(chosen);
    }
    accept();
}

void TForm32::reject()
{
    clearPeriod();
    QDialog::reject();
}
