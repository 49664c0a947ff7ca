/*
 * Builds a form with two date boxes and passes the chosen period on through the shared PeriodBegin
 * and PeriodEnd. OK runs BitBtn1Click, which copies both boxes and then accepts; a dismissal goes
 * through reject(), which clears the two variables instead. Either way they are settled before the
 * dialog ends, so they can be read as soon as it has.
 */
#include "dialogs/period_dialog.h"

#include "platform/ui/date_edit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form_buttons.h"
#include "settings/shared_settings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm4* Form4 = nullptr;

namespace {

ui::TDateEdit* periodBox(const QString& name, QWidget* parent)
{
    auto* box = new ui::TDateEdit(parent);
    box->setObjectName(name);
    box->setFont(ui::courierNewFont(-1, true));
    return box;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Задайте период"));
    DateEdit1 = periodBox(QStringLiteral("DateEdit1"), this);
    DateEdit2 = periodBox(QStringLiteral("DateEdit2"), this);

    const ui::DialogButtons buttons = ui::addDialogButtons(*this, QStringLiteral("Cancel"));
    connect(buttons.ok, &QPushButton::clicked, this, &TForm4::BitBtn1Click);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("За период с"), this));
    row->addWidget(DateEdit1);
    row->addWidget(new QLabel(QStringLiteral("по"), this));
    row->addWidget(DateEdit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons.box);
}

void TForm4::BitBtn1Click()
{
    PeriodBegin = DateEdit1->date();
    PeriodEnd = DateEdit2->date();
    accept();
}

void TForm4::reject()
{
    // QDialog routes Esc and the closing of its window through this virtual, so a period left from
    // an earlier OK does not survive a dismissal.
    PeriodBegin = QDate();
    PeriodEnd = QDate();
    QDialog::reject();
}
