#pragma once

#include "support/register/register_fixture.h"

#include <QString>
#include <QVariant>

namespace ui {
class TDBGridEh;
}

class TForm7;

// The card of patient 7 "Орлов Олег Олегович" (complete, as the closing
// checks want him) on its tab "Эпид.учет", over the register of
// RegisterTest.
class EpidCardTest : public RegisterTest {
protected:
    static constexpr int kEpidPage = 9;

    void SetUp() override;
    void TearDown() override;

    TForm7& card();
    // Opens the card's datasets as the patient list does and shows the card
    // on its tab "Эпид.учет".
    void showEpidTab();
    // Stores a value in a cell as the user's typing does, through the grid.
    static void type(ui::TDBGridEh* grid, int row, const char* field, const QVariant& value);
};
