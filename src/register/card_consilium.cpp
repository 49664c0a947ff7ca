// The card's tab "Консилиум": the patient's consilia, each opened in the
// consilium dialog, added and deleted here.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/modal.h"
#include "register/card_list_rows.h"
#include "register/consilium_dialog.h"
#include "settings/shared_settings.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMemoWidth = 420;
constexpr int kMemoHeight = 160;

// The whole text of a memo cell, dropped down below the pointer for
// reading; it goes when the user clicks elsewhere.
void dropDownText(const QString& text, QWidget* parent)
{
    auto* popup = new QPlainTextEdit(parent);
    popup->setObjectName(QStringLiteral("MemoDropDown"));
    popup->setWindowFlags(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setReadOnly(true);
    popup->setPlainText(text);
    popup->resize(kMemoWidth, kMemoHeight);
    popup->move(QCursor::pos());
    popup->show();
}

}  // namespace

void TForm7::buildConsiliumTab()
{
    auto* heading = new QLabel(QStringLiteral("Консилиум по выработке плана лечения"), TabSheet6);
    DBGridEh5 = new ui::TDBGridEh(TabSheet6);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setDataSource(&dmV->DataSource44);
    DBGridEh5->addColumn(QStringLiteral("DATE_KONS")).setWidth(patients::kDateColumnWidth);
    DBGridEh5->addColumn(QStringLiteral("SOSTAV")).setEditButton(true).setWidth(kMemoWidth);
    DBGridEh5->addColumn(QStringLiteral("PLAN_LECH")).setWidth(kMemoWidth);
    DBGridEh5->setReadOnly(true);
    connect(DBGridEh5, &ui::TDBGridEh::editButtonClicked, this, ui::guarded([this] {
                dropDownText(dmV->IBQuery44.fieldByName(QStringLiteral("SOSTAV")).asString(), DBGridEh5);
            }));
    connect(DBGridEh5, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridEh5DblClick(); }));

    BitBtn13 = ui::formButton(QStringLiteral("BitBtn13"), QStringLiteral("Добавить запись"), TabSheet6);
    BitBtn14 = ui::formButton(QStringLiteral("BitBtn14"), QStringLiteral("Удалить запись"), TabSheet6);
    connect(BitBtn13, &QPushButton::clicked, this, ui::guarded([this] { BitBtn13Click(); }));
    connect(BitBtn14, &QPushButton::clicked, this, ui::guarded([this] { BitBtn14Click(); }));
    auto* layout = new QVBoxLayout(TabSheet6);
    layout->addWidget(heading);
    layout->addWidget(DBGridEh5, 1);
    layout->addLayout(ui::buttonRow({BitBtn13, BitBtn14}));
}

// The doctors are read again, so the members panel starts with no ticks.
void TForm7::TabSheet6Show()
{
    patients::reopenForPatient(dmV->IBQuery44);
    dmV->IBQuery50.reopen();
    ui::ensureCreated(Form10, this).loadMembers();
}

// The new consilium is in the open transaction while the dialog shows it;
// what the dialog left unsaved is dropped when the list is read again.
void TForm7::BitBtn13Click()
{
    patients::addListRow(dmV->IBQuery44);
    NewRecFlag = 1;
    ui::showModal(ui::ensureCreated(Form10, this));
    dmV->IBQuery44.reopen();
}

void TForm7::DBGridEh5DblClick()
{
    db::Query& consilia = dmV->IBQuery44;
    const QVariant shown = data::currentValue(consilia, "N_KONS");
    NewRecFlag = 0;
    ui::showModal(ui::ensureCreated(Form10, this));
    consilia.reopen();
    consilia.locate(QStringLiteral("N_KONS"), {shown});
}

void TForm7::BitBtn14Click()
{
    patients::deleteListRow(dmV->IBQuery44);
}
