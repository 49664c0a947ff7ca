// Two desks on a Firebird server book the same slot of a doctor's day.

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/ui/db_grid.h"
#include "register/appointment_book.h"
#include "settings/shared_settings.h"
#include "support/data/server_register_fixture.h"
#include "support/gui/gui_harness.h"

#include <QAction>

namespace {

// Plays a race for one slot: the form has read it as free, the connection `desk` books it for
// patient 8, and the form then tries to book it for patient 7. SetUp fills the database through
// `desk` and opens the data module and TForm14 on it. The tests differ in whether the desk has
// committed before N1 is triggered. In both, the form must report the slot as taken and only the
// desk's row may remain.
const char* const kRows[] = {
    "insert into SP_TIME_PRIEM (N_TP, TIME_PRIEM) values (1, '08:00')",
    "insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Петр', 'Петрович')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH) values (7, 'Орлов', 'Олег', 'Олегович')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH) values (8, 'Сидоров', 'Сидор', 'Сидорович')",
};

const char* const kOtherDeskBooks = "insert into PRIEM (N_TP, DAT_PR, COD_VR, NOM) values (1, current_date + 1, 1, 8)";

// This program's book for patient 7, and another desk's connection, both
// on one server database; the book has read tomorrow's day with the 08:00
// slot still free.
class AppointmentConflict : public ServerRegisterTest {
protected:
    void SetUp() override
    {
        ServerRegisterTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* sql : kRows)
            run(sql);
        deskTransaction.commit();
        PriemNom = QStringLiteral("7");
        Form14 = new TForm14;
        Form14->show();
        ASSERT_EQ(Form14->DBGridEh2->model()->rowCount(), 1);
    }

    void TearDown() override
    {
        delete Form14;
        Form14 = nullptr;
        ServerRegisterTest::TearDown();
    }

    QString bookedPatients()
    {
        // Completes a booking the desk still holds open. Had both desks got in, list() would
        // return two numbers joined by a comma.
        if (deskTransaction.inTransaction())
            deskTransaction.commit();
        statement.close();
        statement.setSql("select list(NOM) from PRIEM");
        statement.execQuery();
        return statement.field(0).asString();
    }

    // "Записать на прием" on the free-looking slot; the messages shown.
    QStringList bookOnThisDesk()
    {
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        Form14->N1->trigger();
        return messages.texts();
    }
};

const QStringList kTaken{QStringLiteral("Это время у врача на выбранный день уже занято.")};

TEST_F(AppointmentConflict, ASlotTheOtherDeskBookedIsRefused)
{
    run(kOtherDeskBooks);
    deskTransaction.commit();
    EXPECT_EQ(bookOnThisDesk(), kTaken);
    EXPECT_EQ(bookedPatients(), "8");
    EXPECT_EQ(Form14->DBGridEh2->cellText(0, 2), "Сидоров Сидор Сидорович") << "the day shows who took it";
}

// The form cannot read the uncommitted row, so the refusal has to come from its own insert.
TEST_F(AppointmentConflict, ASlotTheOtherDeskIsStillBookingIsRefused)
{
    run(kOtherDeskBooks);
    EXPECT_EQ(bookOnThisDesk(), kTaken);
    EXPECT_EQ(bookedPatients(), "8");
}

}  // namespace
