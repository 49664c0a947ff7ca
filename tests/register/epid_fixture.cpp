/*
 * Puts the card of patient 7 on one page over open datasets, and lets tests write grid cells
 * through the grid's model.
 */
#include "epid_fixture.h"

#include "platform/ui/db_grid.h"
#include "register/patient_card.h"
#include "register/patient_list.h"

void EpidCardTest::SetUp()
{
    RegisterTest::SetUp();
    addCompletePatient(7, "Орлов", "Олег", "Олегович");
}

void EpidCardTest::TearDown()
{
    card().hide();
    RegisterTest::TearDown();
}

TForm7& EpidCardTest::card()
{
    return *Form7;
}

void EpidCardTest::showEpidTab()
{
    openWith(dmV->IBQuery1, "nom", 7);
    Form3->openCardDatasets(7);
    card().show();
    card().setActivePage(kEpidPage);
}

void EpidCardTest::type(ui::TDBGridEh* grid, int row, const char* field, const QVariant& value)
{
    const QModelIndex cell = grid->model()->index(row, grid->columnIndex(QLatin1String(field)));
    grid->setCurrentIndex(cell);
    // A failed ASSERT leaves only this helper, so the calling test runs on with the cell unset.
    ASSERT_TRUE(grid->model()->setData(cell, value, Qt::EditRole)) << field;
}
