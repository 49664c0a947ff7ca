// The diagnosis group of the card's tab "Диагноз": the patient's diagnoses,
// the concomitant diseases and the commands that add, edit and delete.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "refbooks/book_saving.h"
#include "register/diagnosis_dialog.h"
#include "register/icd_picker.h"
#include "settings/shared_settings.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a text bound to the diagnoses' source, so it follows the row the grid stands on. The
// object name is built from the field: DATA_DIAG gives DBText_DATA_DIAG.
ui::TDBText* shownField(const QString& field, QWidget* parent)
{
    auto* text = new ui::TDBText(parent);
    text->setObjectName(QStringLiteral("DBText_") + field);
    text->setDataSource(&dmV->DataSource34);
    text->setDataField(field);
    return text;
}

}  // namespace

// Builds the group and puts it at the top of the tab. TabSheet4 must already have its layout, and
// that layout must be a box layout, because the cast at the end is not checked.
void TForm7::buildDiagnosisGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Диагнозы   "), TabSheet4);
    group->setObjectName(QStringLiteral("DiagnosesGroup"));

    DBGridEh6 = new ui::TDBGridEh(group);
    DBGridEh6->setObjectName(QStringLiteral("DBGridEh6"));
    DBGridEh6->setDataSource(&dmV->DataSource34);
    // The check box writes "1" or "0" straight into the row, whereas the diagnosis beside it is
    // read-only and is changed through the dialog behind its edit button.
    DBGridEh6->addColumn(QStringLiteral("PR_OSN")).setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    DBGridEh6->addColumn(QStringLiteral("diagnoz")).setEditButton(true).setReadOnly(true).setWidth(600);
    DBGridEh6->setRowSizing(true);
    // The signal's column number is ignored, since only the diagnosis column has an edit button.
    connect(DBGridEh6, &ui::TDBGridEh::editButtonClicked, this,
            ui::guarded([this](int) { DBGridEh6Columns1EditButtons0Click(); }));
    connect(DBGridEh6, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridEh6DblClick(); }));

    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Дата диагноза"), shownField(QStringLiteral("DATA_DIAG"), group));
    dates->addRow(QStringLiteral("Дата постановки на учет"), shownField(QStringLiteral("DAT_POST_UCH"), group));
    dates->addRow(QStringLiteral("Дата уточнения диагноза"), shownField(QStringLiteral("DAT_UT_DIAG"), group));
    dates->addRow(QStringLiteral("Эпиданамнез"), shownField(QStringLiteral("epid_anam"), group));
    dates->addRow(QStringLiteral("Противопоказания к лечению"), shownField(QStringLiteral("protiv_pokaz"), group));

    DBMemo_DIAG_SOPUT = new ui::TDBMemo(group);
    DBMemo_DIAG_SOPUT->setObjectName(QStringLiteral("DBMemo_DIAG_SOPUT"));
    // Bound to DataSource1 and not to DataSource34 like the texts above, so the concomitant
    // diseases do not change as the user moves between diagnoses.
    DBMemo_DIAG_SOPUT->setDataSource(&dmV->DataSource1);
    DBMemo_DIAG_SOPUT->setDataField(QStringLiteral("DIAG_SOPUT"));
    DBMemo_DIAG_SOPUT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo_DIAG_SOPUT->setMaximumHeight(80);
    BitBtn29 = ui::formButton(QStringLiteral("BitBtn29"), QStringLiteral("..."), group);
    auto* concomitant = new QHBoxLayout;
    concomitant->addWidget(DBMemo_DIAG_SOPUT, 1);
    concomitant->addWidget(BitBtn29, 0, Qt::AlignTop);
    dates->addRow(QStringLiteral("Сопутствующие"), concomitant);

    BitBtn11 = ui::formButton(QStringLiteral("BitBtn11"), QStringLiteral("Добавить диагноз"), group,
                              QStringLiteral("Добавить диагноз"));
    BitBtn12 = ui::formButton(QStringLiteral("BitBtn12"), QStringLiteral("Удалить диагноз"), group,
                              QStringLiteral("Удалить диагноз"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn11);
    buttons->addWidget(BitBtn12);
    buttons->addStretch();
    connect(BitBtn11, &QPushButton::clicked, this, ui::guarded([this] { BitBtn11Click(); }));
    connect(BitBtn12, &QPushButton::clicked, this, ui::guarded([this] { BitBtn12Click(); }));
    connect(BitBtn29, &QPushButton::clicked, this, ui::guarded([this] { BitBtn29Click(); }));

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(DBGridEh6, 1);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    static_cast<QBoxLayout*>(TabSheet4->layout())->insertWidget(0, group, 1);
}

// The picker inserts what the user ticks into the diagnoses and saves them.
void TForm7::BitBtn11Click()
{
    // These shared variables tell the picker where its result goes, so they are set before it is
    // shown. They keep these values afterwards.
    InsertPicked = 1;
    SprQuery6 = &dmV->IBQuery34;
    SprSource6 = &dmV->DataSource34;
    ui::showModal(ui::ensureCreated(Form35, this));
}

// The deletion is applied at once; the card's next save commits it. The
// database's delete trigger takes the diagnosis's signs with it.
void TForm7::BitBtn12Click()
{
    db::Query& diagnoses = dmV->IBQuery34;
    if (!diagnoses.active() || diagnoses.isEmpty())
        return;
    // Anything but Yes, including closing the box, leaves the diagnosis in place.
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbYesNo) != ui::MsgResult::Yes)
        return;
    try {
        // deleteRecord() removes the row from the dataset, and applyUpdates() sends that change to
        // the database within the open transaction.
        diagnoses.deleteRecord();
        diagnoses.applyUpdates();
    } catch (...) {
        // The rollback undoes all uncommitted work in IBTransaction1, not just this deletion. The
        // retaining form keeps the transaction's context, so the card's other queries can stay
        // open. The test covers a failure that has already ended the transaction.
        if (dmV->IBTransaction1.inTransaction())
            dmV->IBTransaction1.rollbackRetaining();
        // Passed on so that the guarded click handler deals with the error.
        throw;
    }
}

void TForm7::DBGridEh6Columns1EditButtons0Click()
{
    // Form6 must exist by now: unlike the picker in BitBtn11Click(), it is not created on demand.
    ui::showModal(*Form6);
    // The list is read again however the dialog was closed, so it shows what the database holds
    // and not the rows from before the dialog.
    dmV->IBQuery34.reopen();
}

void TForm7::DBGridEh6DblClick()
{
    DBGridEh6Columns1EditButtons0Click();
}

void TForm7::BitBtn29Click()
{
    // The picked names go into DIAG_SOPUT of IBQuery1, the field the memo in this group shows, and
    // not into a diagnosis row; the button therefore works without a current diagnosis.
    diagnoses::appendPickedNames(
        {9, QStringLiteral("Сопутствующие"), &dmV->DataSource64, &dmV->IBQuery1, QStringLiteral("DIAG_SOPUT")});
}
