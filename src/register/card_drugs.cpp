// The card's tab "Назначение препаратов": the patient's diagnoses, the
// prescriptions received and the recommendations planned, and the commands
// that create, correct and delete them in the prescription editor.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "refbooks/book_saving.h"
#include "register/prescription_editor.h"
#include "settings/shared_settings.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void showEditor(QWidget* card)
{
    ui::showModal(ui::ensureCreated(Form17, card));
}

// New: the card is saved, a header created (none without a benefit
// category) and the editor shown on it.
void newHeader(TForm7& card, int32_t prizRek, db::Query& list)
{
    // PrizRek is shared state: neither the save, New_RNakl nor the editor call takes the kind as
    // an argument, so it has to be set before them. The prescription commands pass 0, the
    // recommendation commands 1.
    PrizRek = prizRek;
    card.Button5Click();
    dmV->IBQuery23.reopen();
    // A refused header ends the command here: the editor stays closed and the list keeps the rows
    // it had, though the card has already been saved and IBQuery23 read again.
    if (!card.New_RNakl())
        return;
    showEditor(&card);
    list.reopen();
}

// Correct: the editor on the list's current header, or on none.
void correctHeader(TForm7& card, int32_t prizRek, db::Query& list)
{
    PrizRek = prizRek;
    card.Button5Click();
    // The key goes into the shared CurRNakl before the editor opens. A null key converts to 0,
    // which stands for no header; the value is narrowed to 32 bits.
    CurRNakl = int32_t(data::currentValue(list, "N_RNAKL").toLongLong());
    dmV->IBQuery23.reopen();
    showEditor(&card);
    list.reopen();
}

void deleteHeader(db::Query& list)
{
    // active() is asked first, so a list that was not opened yet is treated like an empty one and
    // the user gets no question.
    if (!list.active() || list.isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbYesNo) != ui::MsgResult::Yes)
        return;
    prescriptions::deleteHeader(data::currentValue(list, "N_RNAKL").toLongLong());
    list.reopen();
}

ui::TDBGridEh* readOnlyGrid(const QString& name, db::DataSource& source, const QStringList& fields, QWidget* parent)
{
    auto* grid = new ui::TDBGridEh(parent);
    grid->setObjectName(name);
    grid->setDataSource(&source);
    for (const QString& field : fields)
        grid->addColumn(field);
    grid->setReadOnly(true);
    return grid;
}

// One page of the inner pages: a group with the list and its buttons.
void fillListPage(QWidget* sheet, const QString& caption, ui::TDBGridEh* grid,
                  std::initializer_list<QPushButton*> buttons)
{
    auto* group = new QGroupBox(caption, sheet);
    // The grid was made with the page as its parent and moves into the group here; the buttons
    // follow when their row joins the group's layout.
    grid->setParent(group);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(grid, 1);
    layout->addLayout(row);
    (new QVBoxLayout(sheet))->addWidget(group);
}

}  // namespace

void TForm7::buildDrugLists()
{
    auto* diagnoses = new QGroupBox(QStringLiteral("Диагнозы   "), TabSheet2);
    diagnoses->setObjectName(QStringLiteral("DrugDiagnosesGroup"));
    (new QVBoxLayout(diagnoses))
        ->addWidget(readOnlyGrid(QStringLiteral("DBGridEh7"), dmV->DataSource34, {"KOD", "NAME"}, diagnoses));
    // Index 1 makes the diagnoses the second item of the page. TabSheet2 must already have its
    // layout by now, and it must be a QBoxLayout, because the static cast relies on that.
    static_cast<QBoxLayout*>(TabSheet2->layout())->insertWidget(1, diagnoses);

    DBGridEh1 = readOnlyGrid(QStringLiteral("DBGridEh1"), dmV->DataSource24,
                             {"KAT", "DAT_NAKL", "SER_NAKL", "NOM_NAKL", "OT_VR", "NAME"}, TabSheet16);
    BitBtn3 = ui::formButton(QStringLiteral("BitBtn3"), QStringLiteral("Новый рецепт"), TabSheet16);
    BitBtn7 = ui::formButton(QStringLiteral("BitBtn7"), QStringLiteral("Корректировать рецепт"), TabSheet16);
    BitBtn6 = ui::formButton(QStringLiteral("BitBtn6"), QStringLiteral("Удалить рецепт"), TabSheet16);
    fillListPage(TabSheet16, QStringLiteral("Получено пациентом   "), DBGridEh1, {BitBtn3, BitBtn7, BitBtn6});

    DBGridEh4 = readOnlyGrid(QStringLiteral("DBGridEh4"), dmV->DataSource27, {"KAT", "DAT_N", "DAT_K", "OT_VR", "NAME"},
                             TabSheet17);
    BitBtn8 = ui::formButton(QStringLiteral("BitBtn8"), QStringLiteral("Новые рек."), TabSheet17);
    BitBtn9 = ui::formButton(QStringLiteral("BitBtn9"), QStringLiteral("Коррект. рекоменд."), TabSheet17);
    BitBtn10 = ui::formButton(QStringLiteral("BitBtn10"), QStringLiteral("Удалить рек."), TabSheet17);
    fillListPage(TabSheet17, QStringLiteral("Запланировано для пациента  "), DBGridEh4, {BitBtn8, BitBtn9, BitBtn10});

    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, ui::guarded([this] { BitBtn7Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, ui::guarded([this] { BitBtn6Click(); }));
    connect(BitBtn8, &QPushButton::clicked, this, ui::guarded([this] { BitBtn8Click(); }));
    connect(BitBtn9, &QPushButton::clicked, this, ui::guarded([this] { BitBtn9Click(); }));
    connect(BitBtn10, &QPushButton::clicked, this, ui::guarded([this] { BitBtn10Click(); }));
    // A double-click on a row does what the Correct button of the same page does, the save of the
    // card included.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn7Click(); }));
    connect(DBGridEh4, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn9Click(); }));
}

bool TForm7::New_RNakl()
{
    return prescriptions::createHeader();
}

void TForm7::BitBtn3Click()
{
    // The kind and the list have to belong to the same page: 0 goes with IBQuery24 behind the
    // prescriptions, 1 with IBQuery27 behind the recommendations. A mismatch would create one kind
    // and refresh the other list.
    newHeader(*this, 0, dmV->IBQuery24);
}

void TForm7::BitBtn8Click()
{
    newHeader(*this, 1, dmV->IBQuery27);
}

void TForm7::BitBtn7Click()
{
    correctHeader(*this, 0, dmV->IBQuery24);
}

void TForm7::BitBtn9Click()
{
    correctHeader(*this, 1, dmV->IBQuery27);
}

void TForm7::BitBtn6Click()
{
    // Deleting neither saves the card nor sets PrizRek: N_RNAKL of the current row alone tells
    // which header goes, so both pages share one helper.
    deleteHeader(dmV->IBQuery24);
}

void TForm7::BitBtn10Click()
{
    deleteHeader(dmV->IBQuery27);
}
