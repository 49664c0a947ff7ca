// The card's tab "Дополн.иссл.": the patient's additional investigations,
// each opened in the investigation dialog, added there and deleted here.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "register/card_list_rows.h"
#include "register/investigation_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNameWidth = 300;

// The list read again for the patient, on the investigation it stood on.
void reopenInvestigations(const QVariant& shown)
{
    db::Query& list = dmV->IBQuery52;
    list.reopen(QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM"));
    // Reopening loses the position, so the row is found again by its key. A null key skips the
    // search, as when the tab is just shown or a row was just deleted.
    if (!shown.isNull())
        list.locate(QStringLiteral("N_OBSLED"), {shown});
}

}  // namespace

void TForm7::buildInvestigationsTab()
{
    auto* box = new QGroupBox(QStringLiteral("Исследования пациента"), TabSheet9);
    DBGridEh10 = new ui::TDBGridEh(box);
    DBGridEh10->setObjectName(QStringLiteral("DBGridEh10"));
    DBGridEh10->setDataSource(&dmV->DataSource52);
    DBGridEh10->addColumn(QStringLiteral("DATE_OBSLED")).setWidth(patients::kDateColumnWidth);
    DBGridEh10->addColumn(QStringLiteral("NAME")).setWidth(kNameWidth);
    DBGridEh10->addColumn(QStringLiteral("NAME1")).setWidth(kNameWidth);
    // Rows are changed in the dialog, so the grid is read-only and a double-click opens the row it
    // stands on.
    DBGridEh10->setReadOnly(true);
    connect(DBGridEh10, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridEh10DblClick(); }));
    (new QVBoxLayout(box))->addWidget(DBGridEh10);

    BitBtn25 = ui::formButton(QStringLiteral("BitBtn25"), QStringLiteral("Добавить запись"), TabSheet9);
    BitBtn26 = ui::formButton(QStringLiteral("BitBtn26"), QStringLiteral("Удалить запись"), TabSheet9);
    connect(BitBtn25, &QPushButton::clicked, this, ui::guarded([this] { BitBtn25Click(); }));
    connect(BitBtn26, &QPushButton::clicked, this, ui::guarded([this] { BitBtn26Click(); }));
    auto* layout = new QVBoxLayout(TabSheet9);
    layout->addWidget(box, 1);
    layout->addLayout(ui::buttonRow({BitBtn25, BitBtn26}));
}

void TForm7::TabSheet9Show()
{
    dmV->IBQuery61.reopen();
    reopenInvestigations(QVariant());
}

void TForm7::BitBtn25Click()
{
    // Form13 is told what to do through the shared ObsledMode, 1 to add and 2 to open an existing
    // investigation, so it is set before the dialog is shown.
    ObsledMode = 1;
    ui::showModal(ui::ensureCreated(Form13, this));
    // The key to stand on comes from IBQuery56 once the dialog is closed, since IBQuery52 does not
    // contain an added row until it is read again. With a null key the list is reread without a
    // search.
    reopenInvestigations(data::currentValue(dmV->IBQuery56, "N_OBSLED"));
}

void TForm7::DBGridEh10DblClick()
{
    // Remembered before the dialog, because the reread afterwards needs the key to return to the
    // same row. A null key means there is no investigation to open, as in an empty list.
    const QVariant shown = data::currentValue(dmV->IBQuery52, "N_OBSLED");
    if (shown.isNull())
        return;
    ObsledMode = 2;
    ui::showModal(ui::ensureCreated(Form13, this));
    reopenInvestigations(shown);
}

void TForm7::BitBtn26Click()
{
    const QVariant shown = data::currentValue(dmV->IBQuery52, "N_OBSLED");
    if (shown.isNull())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbYesNo, this) !=
        ui::MsgResult::Yes)
        return;
    {
        db::Statement& statement = dmV->IBSQL1;
        db::UnitOfWork work(statement);
        // IBSQL1 is shared with other commands of the card, so whatever it last ran is closed
        // before its text is replaced. The enclosing block ends the unit of work before the list
        // is read again, so the reread comes after the delete is finished.
        statement.close();
        statement.setSql(QStringLiteral("delete from OBSLED where N_OBSLED = :n_obsled"));
        statement.paramByName(QStringLiteral("n_obsled")).setValue(shown);
        statement.execQuery();
        statement.close();
    }
    reopenInvestigations(QVariant());
}
