// The appointment book: its two modes, booking and cancelling, the view of
// all doctors, the export of the day and the appointment coupon.

#include "support/register/register_fixture.h"

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/office/output_folder.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "register/appointment_book.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"
#include "support/gui/gui_harness.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QColor>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// Compared with the shown messages by exact text, so a change of wording in the book must be made
// here as well.
const QString kTaken = QStringLiteral("Это время у врача на выбранный день уже занято.");
const QString kMissing = QStringLiteral("Не все критерии заданы.");

// Doctor 1 and district 1 are not inserted here, so they must already exist when these rows run.
// The policy numbers are chosen for the export test: one starts with zero, the other has sixteen
// digits. Patient 8's null patronymic is why his full name is expected with a trailing space.
const char* const kRows[] = {
    "insert into SP_TIME_PRIEM (N_TP, TIME_PRIEM) values (1, '08:00')",
    "insert into SP_TIME_PRIEM (N_TP, TIME_PRIEM) values (2, '08:30')",
    "insert into SP_TIME_PRIEM (N_TP, TIME_PRIEM) values (3, '09:00')",
    "insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (2, 'Андреева', 'Анна', 'Львовна')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, NOM_POL, UID, COD_RAION, NAS_PUNKT, ADRES) values "
    "(7, 'Орлов', 'Олег', 'Олегович', '1970-05-01', '0123456', 'Эп-7', 1, 'Бердск', 'ул. Ленина, 1')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, NOM_POL) values (8, 'Сидоров', 'Сидор', null, '6350000011112222')",
};

// Slots 08:00, 08:30 and 09:00; doctors Андреева Анна Львовна (2, the first
// by surname) and Петров Петр Петрович (1); patients Орлов Олег Олегович
// (7, born 01.05.1970, district "Центральный") and Сидоров Сидор (8, no
// patronymic). The workbooks shown are kept in `opened`.
class AppointmentTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need its database.
        RegisterTest::SetUp();
        for (const char* sql : kRows)
            exec(QString::fromUtf8(sql));
        InstitutionName = QStringLiteral("ГИБ №1");
        ASSERT_TRUE(output.isValid());
        office::setOutputFolder(output.filePath("documents"));
        // The opener records the path instead of showing the workbook. It captures this fixture,
        // so TearDown has to remove it before the fixture is gone.
        office::setOpener([this](const QString& path) { opened << path; });
    }

    void TearDown() override
    {
        // The form goes before the base tear-down, because its queries work on the database that
        // the base fixture set up. Tests that open no book reach this with a null pointer, which
        // delete accepts.
        delete Form14;
        Form14 = nullptr;
        office::setOutputFolder(QString());
        office::setOpener(nullptr);
        RegisterTest::TearDown();
    }

    // The book shown for a patient ("7") or as the journal ("").
    TForm14& openBook(const QString& patient)
    {
        // The patient number selects the mode, so it is set before the form is created and shown.
        // An empty string gives the journal, where booking does nothing.
        PriemNom = patient;
        Form14 = new TForm14;
        Form14->show();
        return *Form14;
    }

    // The book opens on this day, so appointments made with the default date show up without
    // picking another one. The SQL in the tests reaches the same day as current_date + 1.
    static QDate tomorrow() { return QDate::currentDate().addDays(1); }

    void book(int slot, int doctor, int patient, const QDate& day = tomorrow())
    {
        // The parameters are in a different order from the columns: the day comes last in the call
        // but second in the row. For example, book(2, 1, 7) stores slot 2, tomorrow, doctor 1,
        // patient 7.
        exec(QStringLiteral("insert into PRIEM (N_TP, DAT_PR, COD_VR, NOM) values (%1, '%2', %3, %4)")
                 .arg(slot)
                 .arg(day.toString(Qt::ISODate))
                 .arg(doctor)
                 .arg(patient));
    }

    // Doctors "Врач 10" … with the codes from `first` up to `end`.
    void addDoctors(int first, int end)
    {
        // One statement is reused with new parameters for each doctor. The end is exclusive:
        // addDoctors(10, 1010) adds the thousand codes 10 to 1009. First name and patronymic stay
        // null.
        db::Statement insert("doctors", &dm->IBDatabase1, &dm->IBTransaction1);
        insert.setSql("insert into SP_VR (COD_VR, FAM) values (:cod, :fam)");
        for (int code = first; code < end; ++code) {
            insert.paramByName("cod").setAsInteger(code);
            insert.paramByName("fam").setAsString(QStringLiteral("Врач %1").arg(code));
            insert.execQuery();
        }
        dm->IBTransaction1.commitRetaining();
    }

    // Counts the appointments of all days and doctors, not just those on screen.
    qint64 appointments() { return scalar("select count(*) from PRIEM").toLongLong(); }

    // Rows count from zero, so row 1 is the second doctor or slot. Column 1 is used because column
    // 0 can be a hidden key, as it is in the view of all doctors.
    static void moveTo(ui::TDBGridEh* grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 1)); }

    // The one workbook shown since the last call, read back.
    office::Worksheet& shownSheet()
    {
        // A non-fatal check is used because the function has to return a reference. Clearing the
        // list below lets a later call again expect exactly one new workbook.
        EXPECT_EQ(opened.size(), 1);
        book_ = office::Workbook::fromTemplate(opened.value(0));
        opened.clear();
        return book_->activeSheet();
    }

    QTemporaryDir output;
    QStringList opened;

private:
    // Keeps the workbook alive for the sheet reference that shownSheet() returns. The next call
    // replaces it, so a sheet from an earlier call must not be used afterwards.
    std::unique_ptr<office::Workbook> book_;
};

// All three slots are listed although none is booked. The booking action is then triggered on a
// free slot, so the count stays at zero because there is no patient, not because the slot is
// taken.
TEST_F(AppointmentTest, TheJournalShowsAllDoctorsAndBooksNobody)
{
    TForm14& form = openBook(QString());
    EXPECT_EQ(form.DateTimePicker1->date(), tomorrow());
    EXPECT_TRUE(form.BitBtn2->isVisibleTo(&form));
    EXPECT_EQ(form.IBQuery1.fieldByName("FAM").asString(), "Андреева");
    EXPECT_EQ(form.DBGridEh2->model()->rowCount(), 3);
    EXPECT_EQ(form.DBGridEh2->cellText(0, 0), tomorrow().toString("dd.MM.yyyy"));
    form.N1->trigger();
    EXPECT_EQ(appointments(), 0);
}

// Doctors are listed by surname, so row 1 is Петров with code 1, while row 1 of the day is slot 2.
// The stored row is therefore "2 1 7": slot, doctor, patient.
TEST_F(AppointmentTest, BookingForAPatientTakesTheCurrentSlotOfTheCurrentDoctor)
{
    TForm14& form = openBook("7");
    EXPECT_FALSE(form.BitBtn2->isVisibleTo(&form)) << "no view of all doctors while booking";
    moveTo(form.DBGridEh1, 1);  // Петров
    moveTo(form.DBGridEh2, 1);  // 08:30
    form.N1->trigger();
    EXPECT_EQ(
        scalar("select N_TP || ' ' || COD_VR || ' ' || NOM from PRIEM where DAT_PR = current_date + 1").toString(),
        "2 1 7");
    EXPECT_EQ(form.DBGridEh2->cellText(1, 2), "Орлов Олег Олегович");
    EXPECT_EQ(form.DBGridEh2->cellText(1, 5), "Петров");
    // Record numbers start at 1 and grid rows at 0, so record 2 is the row chosen above.
    EXPECT_EQ(form.IBQuery2.recNo(), 2) << "the day stays on the booked slot";
}

// One attempt to book patient 7 into the slot and doctor that are current when the book opens,
// with the messages and the number of appointments expected from it.
struct BookingCase {
    const char* name;
    std::vector<const char*> before;  // statements run before the book opens
    bool clearDate;
    QStringList messages;
    qint64 appointments;  // afterwards
};

class BookingRules : public AppointmentTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(BookingRules, RefuseWhatCannotBeBooked)
{
    // These statements run before the book opens, so that it already reads the changed slots,
    // doctors and appointments.
    for (const char* sql : GetParam().before)
        exec(QString::fromUtf8(sql));
    TForm14& form = openBook("7");
    // The date is cleared after opening, since opening the book sets it to tomorrow.
    if (GetParam().clearDate)
        form.DateTimePicker1->clear();
    gui_test::ScriptedMessages messages;
    // One answer is queued for each expected message. The free slot expects none and gets none.
    for (int i = 0; i < GetParam().messages.size(); ++i)
        messages.answer(ui::MsgResult::OK);
    form.N1->trigger();
    EXPECT_EQ(messages.texts(), GetParam().messages);
    EXPECT_EQ(appointments(), GetParam().appointments);
}

// The taken slot uses slot 1 and doctor 2, the first rows of both grids and so the current ones.
// Its final count of 1 is patient 8's earlier appointment, not a new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookingRules,
    ::testing::Values(BookingCase{"FreeSlot", {}, false, {}, 1},
                      BookingCase{"NoSlots", {"delete from SP_TIME_PRIEM"}, false, {kMissing}, 0},
                      BookingCase{"NoDoctors", {"delete from SP_VR"}, false, {kMissing}, 0},
                      BookingCase{"NoDate", {}, true, {kMissing}, 0},
                      BookingCase{"TakenSlot",
                                  {"insert into PRIEM (N_TP, DAT_PR, COD_VR, NOM) values (1, current_date + 1, 2, 8)"},
                                  false,
                                  {kTaken},
                                  1}),
    [](const ::testing::TestParamInfo<BookingCase>& info) { return std::string(info.param.name); });

// Slot, day and doctor together must be unique. The refused insert differs from the first in the
// patient alone, while the two accepted ones change the doctor or the day. The total of 3 also
// shows that the failed insert left the first appointment in place.
TEST_F(AppointmentTest, TheDatabaseRefusesASecondAppointmentInOneSlot)
{
    book(1, 2, 7);
    EXPECT_THROW(book(1, 2, 8), db::DatabaseError);
    book(1, 1, 8);                         // another doctor
    book(1, 2, 8, tomorrow().addDays(1));  // another day
    EXPECT_EQ(appointments(), 3);
}

// Slot 2 is booked, so row 0 is free and row 1 is taken. Each of the three attempts differs from
// the next in one condition: the row or the view.
TEST_F(AppointmentTest, CancellingRemovesOnlyABookedSlotOfTheDoctorsDay)
{
    book(2, 2, 7);
    TForm14& form = openBook(QString());
    moveTo(form.DBGridEh2, 0);
    form.N2->trigger();
    EXPECT_EQ(appointments(), 1) << "a free slot has nothing to cancel";

    form.BitBtn2Click();
    // This is the booked row, so the unchanged count is due to the view and not to an empty slot.
    moveTo(form.DBGridEh3, 1);
    form.N2->trigger();
    EXPECT_EQ(appointments(), 1) << "nothing is cancelled in the view of all doctors";

    form.BitBtn2Click();
    moveTo(form.DBGridEh2, 1);
    form.N2->trigger();
    EXPECT_EQ(appointments(), 0);
    // The slot keeps its row after cancelling; its patient cell becomes empty.
    EXPECT_TRUE(form.DBGridEh2->cellText(1, 2).isEmpty());
}

// The doctors' columns are named by position; their titles are the
// surnames as stored, however long, repeated or quoted.
TEST_F(AppointmentTest, TheViewOfAllDoctorsHasAColumnPerDoctorTitledWithTheSurname)
{
    // These three surnames cover a long one, one that repeats an existing doctor's and one
    // containing a double quote.
    exec("insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (3, 'Константинопольская-Ки', 'Ада', 'Ли')");
    exec("insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (4, 'Петров', 'Иван', 'Ильич')");
    exec("insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (5, 'О\"Нил', 'Ян', 'Ян')");
    // The bookings spread over the grid: slot 1 and slot 2 have one each, slot 3 has two with
    // different doctors. A value placed in the wrong row or column therefore shows.
    book(1, 2, 7);
    book(3, 3, 8);
    book(3, 4, 7);
    book(2, 5, 8);
    book(2, 1, 7, tomorrow().addDays(1));  // another day: not shown

    TForm14& form = openBook(QString());
    form.BitBtn2Click();
    EXPECT_TRUE(form.DBGridEh3->isVisibleTo(&form));
    EXPECT_FALSE(form.DBGridEh2->isVisibleTo(&form));
    EXPECT_FALSE(form.GroupBox1->isVisibleTo(&form));
    EXPECT_EQ(form.BitBtn2->text(), "Для врача");
    EXPECT_FALSE(form.BitBtn3->isEnabled());

    ui::TDBGridEh* view = form.DBGridEh3;
    QStringList titles;
    for (int column = 0; column < view->columnCount(); ++column)
        titles << view->column(column).title();
    // Doctors by surname: Андреева (2), Константинопольская-Ки (3), О"Нил (5),
    // then the two Петровы (1 and 4) in the order the database gives them.
    ASSERT_EQ(titles.size(), 8);
    EXPECT_EQ(titles.mid(1, 5), QStringList({"Дата", "Время", "Андреева", "Константинопольская-Ки", "О\"Нил"}));
    EXPECT_EQ(titles.mid(6), QStringList({"Петров", "Петров"}));
    EXPECT_FALSE(view->column(0).visible()) << "the slot key is hidden";
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_EQ(view->columnWidth(1), 100);
    EXPECT_EQ(view->columnWidth(2), 100);
    EXPECT_EQ(view->columnWidth(7), 200);

    // Both column bounds are inclusive: cells(0, 1, 7) returns seven texts, leaving out the hidden
    // key.
    const auto cells = [&](int row, int from, int to) {
        QStringList texts;
        for (int column = from; column <= to; ++column)
            texts << view->cellText(row, column);
        return texts;
    };
    // The two columns titled "Петров" may come in either order, so their cells are compared as a
    // sorted pair.
    const auto sorted = [](QStringList texts) {
        texts.sort();
        return texts;
    };
    const QString day = tomorrow().toString("dd.MM.yyyy");
    EXPECT_EQ(cells(0, 1, 7), QStringList({day, "08:00", "Орлов Олег Олегович", "", "", "", ""}));
    EXPECT_EQ(cells(1, 1, 7), QStringList({day, "08:30", "", "", "Сидоров Сидор ", "", ""}));
    EXPECT_EQ(cells(2, 1, 5), QStringList({day, "09:00", "", "Сидоров Сидор ", ""}));
    EXPECT_EQ(sorted(cells(2, 6, 7)), QStringList({"", "Орлов Олег Олегович"}));

    // A picked day rebuilds the view.
    form.DateTimePicker1->setDate(tomorrow().addDays(1));
    EXPECT_EQ(cells(1, 0, 1).value(1), tomorrow().addDays(1).toString("dd.MM.yyyy"));
    EXPECT_EQ(sorted(cells(1, 6, 7)), QStringList({"", "Орлов Олег Олегович"}));
    // The first day's appointments with the other three doctors must be gone after the rebuild.
    EXPECT_EQ(cells(1, 3, 5), QStringList({"", "", ""}));

    form.BitBtn2Click();
    EXPECT_TRUE(form.BitBtn3->isEnabled());
    EXPECT_EQ(form.BitBtn2->text(), "По всем врачам");
    EXPECT_EQ(form.GroupBox1->width(), 400);
}

// "Дата" and "Время" stand apart from the doctors' columns: centred, on
// the button colour, in the window's text colour.
TEST_F(AppointmentTest, TheViewOfAllDoctorsShowsTheDateAndTimeCentredOnTheButtonColour)
{
    book(1, 2, 7);
    TForm14& form = openBook(QString());
    form.BitBtn2Click();
    const QAbstractItemModel* view = form.DBGridEh3->model();
    for (int column : {1, 2}) {
        const QModelIndex cell = view->index(0, column);
        EXPECT_EQ(view->data(cell, Qt::BackgroundRole).value<QColor>(), form.palette().color(QPalette::Button));
        EXPECT_EQ(view->data(cell, Qt::ForegroundRole).value<QColor>(), form.palette().color(QPalette::WindowText));
        EXPECT_EQ(view->data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    }
    // Column 3 is the first doctor's. Invalid values here mean that the model sets no colour or
    // alignment of its own for it.
    const QModelIndex doctor = view->index(0, 3);
    EXPECT_FALSE(view->data(doctor, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(view->data(doctor, Qt::TextAlignmentRole).isValid());
}

// Column count is the three leading columns plus 1002 doctors: the thousand added here, Андреева
// and Петров.
TEST_F(AppointmentTest, TheViewOfAllDoctorsHoldsAThousandDoctors)
{
    addDoctors(10, 1010);
    book(3, 1009, 7);
    TForm14& form = openBook(QString());
    form.BitBtn2Click();
    ASSERT_TRUE(form.IBQuery3.active());
    EXPECT_EQ(form.DBGridEh3->columnCount(), 3 + 1002);
    QStringList booked;
    // Every doctor's column is searched in the row of slot 3, so the test proves both that the
    // appointment is found and that no other column repeats it. The title identifies the doctor,
    // since sorting by surname does not follow the codes.
    for (int column = 3; column < form.DBGridEh3->columnCount(); ++column) {
        if (!form.DBGridEh3->cellText(2, column).isEmpty())
            booked << form.DBGridEh3->column(column).title() + ": " + form.DBGridEh3->cellText(2, column);
    }
    EXPECT_EQ(booked, QStringList{"Врач 1009: Орлов Олег Олегович"});
}

// Each build of the view has the columns of the doctors there are then.
TEST_F(AppointmentTest, TheViewOfAllDoctorsFollowsTheDoctorsOfEachBuild)
{
    book(2, 1, 7);
    TForm14& form = openBook(QString());
    form.BitBtn2Click();
    // Pairs each doctor's title with the cell for slot 2, so a patient shown under the wrong
    // doctor is caught as well as a wrong set of columns.
    const auto titles = [&] {
        QStringList texts;
        for (int column = 3; column < form.DBGridEh3->columnCount(); ++column)
            texts << form.DBGridEh3->column(column).title() + ": " + form.DBGridEh3->cellText(1, column);
        return texts;
    };
    EXPECT_EQ(titles(), QStringList({"Андреева: ", "Петров: Орлов Олег Олегович"}));

    // The doctors are read anew each time the book is shown.
    const auto showAgain = [&] {
        // The book is closed and shown again before the switch to all doctors. The switch is a
        // toggle, so this relies on the book starting in the view of one doctor when shown.
        form.BitBtn1Click();
        form.show();
        form.BitBtn2Click();
    };
    exec("insert into SP_VR (COD_VR, FAM) values (3, 'Борисова')");
    exec("delete from PRIEM");
    book(2, 3, 8);
    showAgain();
    EXPECT_EQ(titles(), QStringList({"Андреева: ", "Борисова: Сидоров Сидор ", "Петров: "}));

    // Appointments are removed before the doctors they refer to. The view then has to shrink from
    // three doctors' columns to one.
    exec("delete from PRIEM");
    exec("delete from SP_VR where COD_VR <> 1");
    book(2, 1, 8);
    showAgain();
    EXPECT_EQ(titles(), QStringList({"Петров: Сидоров Сидор "}));
}

// A policy number stays text: a leading zero and more than fifteen digits
// survive the export.
TEST_F(AppointmentTest, ExportingTheDayKeepsPolicyNumbersAsText)
{
    // Slots 1 and 2 become sheet rows 2 and 3, below the headings in row 1.
    book(1, 2, 7);
    book(2, 2, 8);
    TForm14& form = openBook(QString());
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    form.Excel1->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    office::Worksheet& sheet = shownSheet();
    EXPECT_EQ(sheet.displayText(1, 5), "Полис");
    // The stored value is compared as a string, rather than the displayed text, because a number
    // can be formatted to look like a policy number.
    EXPECT_EQ(sheet.value(2, 5), QVariant(QStringLiteral("0123456")));
    EXPECT_EQ(sheet.value(3, 5), QVariant(QStringLiteral("6350000011112222")));
    EXPECT_EQ(sheet.displayText(2, 3), "Орлов Олег Олегович");
}

// Birth date and locality are pieces of SQL, not plain values: a locality carries its own quotes,
// while null is written bare.
struct CouponCase {
    const char* name;
    const char* birth;     // SQL date expression, or null
    const char* locality;  // NAS_PUNKT
    int ageColumn;
    int age;
    const char* address;
};

class CouponCells : public AppointmentTest, public ::testing::WithParamInterface<CouponCase> {};

TEST_P(CouponCells, HoldThePatientTheSlotAndTheAge)
{
    // Both pieces go into the statement unquoted, so that date expressions and null are evaluated
    // by the database.
    exec(QStringLiteral("update KARTA set VOZR = %1, NAS_PUNKT = %2 where NOM = 7")
             .arg(QString::fromUtf8(GetParam().birth), QString::fromUtf8(GetParam().locality)));
    book(2, 1, 7);
    TForm14& form = openBook(QString());
    moveTo(form.DBGridEh1, 1);  // Петров
    moveTo(form.DBGridEh2, 1);
    gui_test::ScriptedMessages messages;
    // The answer is queued before the click, because the message is shown while the click is being
    // handled.
    messages.answer(ui::MsgResult::OK);
    gui_test::click(form.BitBtn3);
    office::Worksheet& sheet = shownSheet();
    EXPECT_EQ(sheet.displayText(2, 1), "ГИБ №1");
    EXPECT_EQ(sheet.displayText(8, 20), "Эп-7");
    EXPECT_EQ(sheet.displayText(11, 1), "Орлов Олег Олегович");
    EXPECT_EQ(sheet.displayText(14, 1), QString::fromUtf8(GetParam().address));
    EXPECT_EQ(sheet.displayText(18, 8), tomorrow().toString("dd.MM.yyyy"));
    EXPECT_EQ(sheet.displayText(18, 22), "08:30");
    EXPECT_EQ(sheet.displayText(20, 8), "Петров Петр Петрович");
    EXPECT_EQ(sheet.value(22, GetParam().ageColumn), QVariant(double(GetParam().age)));
    // The age stands in one of two columns, 19 or 45, and the other must stay empty.
    EXPECT_FALSE(sheet.value(22, GetParam().ageColumn == 19 ? 45 : 19).isValid());
    EXPECT_EQ(AgeYears, GetParam().age);
    EXPECT_EQ(sheet.displayText(5, 1), "ТАЛОН НА ПРИЕМ К ВРАЧУ") << "the template's own text stays";
}

// The age decides the column: 15 goes to column 45, while 14 and 0 go to column 19. The second
// patient turns fifteen on the day of the appointment and is still expected as 14, so age is
// counted on the day of printing. Without a birth date the age is 0, and a null locality leaves
// two spaces in the address.
INSTANTIATE_TEST_SUITE_P(
    Patients, CouponCells,
    ::testing::Values(CouponCase{"FifteenToday", "dateadd(-15 year to current_date)", "'Бердск'", 45, 15,
                                 "Центральный р-он Бердск ул. Ленина, 1"},
                      CouponCase{"FifteenTomorrow", "dateadd(1 day to dateadd(-15 year to current_date))", "'Бердск'",
                                 19, 14, "Центральный р-он Бердск ул. Ленина, 1"},
                      CouponCase{"NoBirthDateNoLocality", "null", "null", 19, 0, "Центральный р-он  ул. Ленина, 1"}),
    [](const ::testing::TestParamInfo<CouponCase>& info) { return std::string(info.param.name); });

// With no patient the address keeps its fixed parts, " р-он " and the space after the locality,
// and the age is 0 in column 19. The doctor is still filled in, here the first by surname.
TEST_F(AppointmentTest, AFreeSlotPrintsACouponWithoutAPatient)
{
    TForm14& form = openBook(QString());
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    gui_test::click(form.BitBtn3);
    office::Worksheet& sheet = shownSheet();
    EXPECT_TRUE(sheet.displayText(11, 1).isEmpty());
    EXPECT_EQ(sheet.displayText(14, 1), " р-он  ");
    EXPECT_EQ(sheet.value(22, 19), QVariant(0.0));
    EXPECT_EQ(sheet.displayText(20, 8), "Андреева Анна Львовна");
}

TEST_F(AppointmentTest, ThePatientListBooksItsCurrentPatient)
{
    Form3->IBQuery2.open();
    // Patient 8 is made current explicitly, so the number and title checked in the dialog come
    // from the list's current row.
    ASSERT_TRUE(Form3->IBQuery2.locate("NOM", {8}));
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "Form14");
        EXPECT_EQ(dialog.windowTitle(), "Запись на прием - Сидоров Сидор ");
        EXPECT_EQ(PriemNom, "8");
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(Form3->Button2->isEnabled());
    gui_test::click(Form3->Button2);
    EXPECT_EQ(modals.shown, QStringList{"Form14"});

    // An empty list books nobody.
    Form3->IBQuery2.close();
    // Replacing the last line of the closed query with a condition that is false for every row
    // gives an open but empty list. The count of shown dialogs must then stay at one.
    Form3->IBQuery2.sql().last() = "where 1 = 0";
    Form3->IBQuery2.open();
    gui_test::click(Form3->Button2);
    EXPECT_EQ(modals.shown.size(), 1);
}

}  // namespace
