// The card's tab "Вакцинация": the patient's vaccinations, edited in their
// grid, with the commands that add and delete them and print them.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "register/card_list_rows.h"

#include <QPushButton>
#include <QVBoxLayout>

// Builds the page once: the grid shows DataSource46, and the add and delete commands work on
// IBQuery46, as does the reload when the tab is shown.
void TForm7::buildVaccinationTab()
{
    DBGridEhVaccinations = new ui::TDBGridEh(TabSheet7);
    DBGridEhVaccinations->setObjectName(QStringLiteral("DBGridEhVaccinations"));
    DBGridEhVaccinations->setDataSource(&dmV->DataSource46);
    DBGridEhVaccinations->addColumn(QStringLiteral("DATE_VAK")).setWidth(patients::kDateColumnWidth);
    for (const char* field : {"profil_inf", "VACCINA", "PRIMEC"})
        DBGridEhVaccinations->addColumn(QLatin1String(field));

    BitBtn22 = ui::formButton(QStringLiteral("BitBtn22"), QStringLiteral("Добавить запись"), TabSheet7);
    BitBtn23 = ui::formButton(QStringLiteral("BitBtn23"), QStringLiteral("Удалить запись"), TabSheet7);
    Button6 = ui::formButton(QStringLiteral("Button6"), QStringLiteral("Печать табл."), TabSheet7);
    BitBtn47 = ui::formButton(QStringLiteral("BitBtn47"), QStringLiteral("Карта проф.прививок"), TabSheet7);
    // Passing the page installs the layout on it. A widget holds one layout only, so this must not
    // run twice for the same page.
    auto* layout = new QVBoxLayout(TabSheet7);
    layout->addWidget(DBGridEhVaccinations, 1);
    layout->addLayout(ui::buttonRow({BitBtn22, BitBtn23}, {Button6, BitBtn47}));

    connect(BitBtn22, &QPushButton::clicked, this, ui::guarded([this] { BitBtn22Click(); }));
    connect(BitBtn23, &QPushButton::clicked, this, ui::guarded([this] { BitBtn23Click(); }));
    connect(Button6, &QPushButton::clicked, this, ui::guarded([this] { Button6Click(); }));
    connect(BitBtn47, &QPushButton::clicked, this, ui::guarded([this] { BitBtn47Click(); }));
}

// The grid names the prophylaxis kind of each vaccination from its book.
void TForm7::TabSheet7Show()
{
    // Opened before the vaccinations, which need its names, and only when closed: it then stays
    // open from one show of the tab to the next, until the card closes its datasets.
    if (!dmV->IBQuery42.active())
        dmV->IBQuery42.open();
    patients::reopenForPatient(dmV->IBQuery46);
}

void TForm7::BitBtn22Click()
{
    // An edit still open in this query is posted by the card's save and dropped by its cancel.
    patients::addListRow(dmV->IBQuery46);
}

void TForm7::BitBtn23Click()
{
    patients::deleteListRow(dmV->IBQuery46);
}
