/*
 * Runs the booking window on three datasets: the doctor list, the day of one doctor, and the same
 * day laid out with a column per doctor. Moving in the doctor list or picking a date reopens the
 * day through openDoctorDay, and its rows supply the slot and appointment keys that booking and
 * cancelling use. The all-doctors view is joined in memory: Create_Query walks the doctors,
 * readDayAppointments groups the patients by slot, and IBQuery3CalcFields copies them into the
 * computed columns. Which view is active is not stored separately but read from the hidden state
 * of DBGridEh3.
 */
#include "register/appointment_book.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/appointment_coupon.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "platform/export/grid_export.h"
#include "platform/text/formats.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "register/appointment_queries.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

TForm14* Form14 = nullptr;

namespace {

constexpr int kDoctorsWidth = 400;
constexpr int kSlotColumnWidth = 100;
constexpr int kDoctorColumnWidth = 200;
constexpr int kDatePickerWidth = 160;
// Surname, first name and patronymic of KARTA with the blanks between.
constexpr int kPatientNameLength = 22 + 1 + 15 + 1 + 15;

const QString kTakenSlot = QStringLiteral("Это время у врача на выбранный день уже занято.");
const QString kMissingCriteria = QStringLiteral("Не все критерии заданы.");

// A second appointment in a taken slot: the unique key refuses it, or
// another desk's booking of it is not committed yet.
bool isTakenSlot(const db::DatabaseError& error)
{
    return db::isDuplicateKey(error.engineCode()) || db::isUpdateConflict(error.engineCode());
}

// The grids are read-only: appointments change through the menu's insert and delete statements,
// not by typing into a cell.
ui::TDBGridEh* grid(const char* name, db::DataSource& source, QWidget* parent)
{
    auto* g = new ui::TDBGridEh(parent);
    g->setObjectName(QLatin1String(name));
    g->setDataSource(&source);
    g->setReadOnly(true);
    g->setRowSelect(true);
    return g;
}

void label(db::Query& query, const char* field, const char* text)
{
    query.fieldSettings(QLatin1String(field)).displayLabel = QString::fromUtf8(text);
}

}  // namespace

// dmV is dereferenced in the initializer list, so the data module must exist before this form is
// constructed.
TForm14::TForm14(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1(QStringLiteral("IBQuery1"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery1)
    , IBQuery2(QStringLiteral("IBQuery2"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource2(QStringLiteral("DataSource2"), &IBQuery2)
    , IBQuery3(QStringLiteral("IBQuery3"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource3(QStringLiteral("DataSource3"), &IBQuery3)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Запись на прием"));
    IBQuery1.setSql(QStringLiteral("select * from SP_VR order by FAM"));
    IBQuery1.afterScroll = [this](db::Query&) { IBQuery1AfterScroll(); };
    label(IBQuery1, "FAM", "Фамилия");
    label(IBQuery1, "NAM", "Имя");
    label(IBQuery1, "OTCH", "Отчество");
    IBQuery2.setSql(patients::doctorDaySql());
    label(IBQuery2, "DAT_PR", "Дата");
    label(IBQuery2, "TIME_PRIEM", "Время");
    label(IBQuery2, "FIO", "ФИО больного");
    label(IBQuery2, "VOZR", "Дата рожд.");
    label(IBQuery2, "NOM_POL", "Полис");
    label(IBQuery2, "FAM", "Врач");
    label(IBQuery3, "DAT_PR", "Дата");
    label(IBQuery3, "TIME_PRIEM", "Время");
    // IBQuery3 gets no SQL here, because its columns depend on the doctor list; Create_Query sets
    // both on each opening of the view.
    IBQuery3.onCalcFields = [this](db::Query&) { IBQuery3CalcFields(); };

    // The grids come first: buildButtons puts the date picker, the doctors' box and both day grids
    // into the layout, so they must exist by then.
    buildGrids();
    buildButtons();
    resize(1100, 600);
}

void TForm14::buildGrids()
{
    DateTimePicker1 = new ui::TDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setMaximumWidth(kDatePickerWidth);
    connect(DateTimePicker1, &ui::TDateEdit::dateChanged, this, ui::guarded([this] { DateTimePicker1CloseUp(); }));

    GroupBox1 = new QGroupBox(QStringLiteral("Врачи"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh1 = grid("DBGridEh1", DataSource1, GroupBox1);
    for (const char* field : {"FAM", "NAM", "OTCH"})
        DBGridEh1->addColumn(QLatin1String(field));
    (new QVBoxLayout(GroupBox1))->addWidget(DBGridEh1);

    DBGridEh2 = grid("DBGridEh2", DataSource2, this);
    for (const char* field : {"DAT_PR", "TIME_PRIEM", "FIO", "VOZR", "NOM_POL", "FAM"})
        DBGridEh2->addColumn(QLatin1String(field));
    DBGridEh2->column(0).setWidth(kSlotColumnWidth);
    DBGridEh2->column(1).setWidth(kSlotColumnWidth);
    DBGridEh3 = grid("DBGridEh3", DataSource3, this);
    // Hidden from the start, since allDoctorsShown takes this grid's state as the current view.
    DBGridEh3->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Записать на прием"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("Отменить запись"));
    N2->setObjectName(QStringLiteral("N2"));
    Excel1 = PopupMenu1->addAction(QStringLiteral("Выгрузить в Excel"));
    Excel1->setObjectName(QStringLiteral("Excel1"));
    connect(N1, &QAction::triggered, this, ui::guarded([this] { N1Click(); }));
    connect(N2, &QAction::triggered, this, ui::guarded([this] { N2Click(); }));
    connect(Excel1, &QAction::triggered, this, ui::guarded([this] { Excel1Click(); }));
    for (ui::TDBGridEh* day : {DBGridEh2, DBGridEh3}) {
        day->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested point is in the viewport's coordinates, so it is mapped from the viewport
        // and not from the grid itself.
        connect(day, &QWidget::customContextMenuRequested, this,
                [this, day](const QPoint& at) { PopupMenu1->popup(day->viewport()->mapToGlobal(at)); });
    }
}

void TForm14::buildButtons()
{
    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("По всем врачам"), this);
    BitBtn3 = ui::formButton(QStringLiteral("BitBtn3"), QStringLiteral("Печать талона"), this);
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Выход"), this);
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Дата приема"), this));
    top->addWidget(DateTimePicker1);
    top->addStretch();
    auto* days = new QHBoxLayout;
    days->addWidget(GroupBox1);
    // Both day grids share one place in the row; as one of them is hidden, the other takes all the
    // width.
    days->addWidget(DBGridEh2, 1);
    days->addWidget(DBGridEh3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(days, 1);
    layout->addLayout(ui::buttonRow({BitBtn2, BitBtn3}, {BitBtn1}));
}

// Each showing starts on tomorrow's day of the first doctor.
void TForm14::FormShow()
{
    {
        // Without the blocker setDate would fire DateTimePicker1CloseUp and read a day before the
        // doctor list has been reopened.
        const QSignalBlocker quiet(DateTimePicker1);
        DateTimePicker1->setDate(QDate::currentDate().addDays(1));
    }
    IBQuery1.reopen();
    // The all-doctors view belongs to the journal, not to booking a patient.
    BitBtn2->setVisible(QString::compare(PriemNom, QLatin1String("0")) <= 0);
    openDoctorDay();
    // If the form was last closed in the all-doctors view, this brings back the single-doctor
    // grid, the button text and printing.
    showDoctorDay();
}

bool TForm14::allDoctorsShown() const
{
    // isHidden reports the grid's own flag, so the answer holds even while the whole form is not
    // on the screen; isVisible would not.
    return !DBGridEh3->isHidden();
}

void TForm14::showDoctorDay()
{
    DBGridEh3->hide();
    DBGridEh2->show();
    BitBtn2->setText(QStringLiteral("По всем врачам"));
    BitBtn3->setEnabled(true);
    GroupBox1->setFixedWidth(kDoctorsWidth);
    GroupBox1->show();
}

// The day of the current doctor, read for the picked date.
void TForm14::openDoctorDay()
{
    const QDate day = DateTimePicker1->date();
    IBQuery2.close();
    IBQuery2.paramByName(QStringLiteral("dat_text")).setAsString(text::formatDate(day));
    // An empty date is bound as NULL, which equals no DAT_PR: the left join then returns all slots
    // as free. N1Click therefore refuses to book without a date.
    IBQuery2.paramByName(QStringLiteral("dat_pr")).setValue(day.isNull() ? QVariant() : QVariant(day));
    IBQuery2.paramByName(QStringLiteral("cod_vr")).setValue(data::currentValue(IBQuery1, "COD_VR"));
    IBQuery2.open();
}

void TForm14::IBQuery1AfterScroll()
{
    // Create_Query moves through the whole list; without this flag a list of 30 doctors could cost
    // 30 readings of the day.
    if (!walkingDoctors_)
        openDoctorDay();
}

void TForm14::DateTimePicker1CloseUp()
{
    if (allDoctorsShown())
        openAllDoctors();
    else
        openDoctorDay();
}

void TForm14::BitBtn2Click()
{
    if (allDoctorsShown()) {
        // No reading is needed on the way back: Create_Query has already reopened the doctor's day
        // for the picked date.
        showDoctorDay();
        return;
    }
    // The view is opened before the grids are switched, so an exception here leaves the
    // single-doctor view as it was.
    openAllDoctors();
    DBGridEh3->show();
    DBGridEh2->hide();
    BitBtn2->setText(QStringLiteral("Для врача"));
    BitBtn3->setEnabled(false);
    GroupBox1->hide();
}

// One column per doctor, titled with the doctor's surname whatever it holds.
void TForm14::openAllDoctors()
{
    Create_Query();
    for (size_t i = 0; i < doctorTitles_.size(); ++i)
        IBQuery3.fieldSettings(patients::doctorColumn(int(i) + 1)).displayLabel = doctorTitles_[i];
    IBQuery3.open();
    // Columns follow the SQL: 0 is N_TP, needed for the lookup in IBQuery3CalcFields but not
    // shown, 1 and 2 are the date and time, and the doctors start at 3.
    DBGridEh3->column(0).setVisible(false);
    for (int column = 1; column < DBGridEh3->columnCount(); ++column)
        DBGridEh3->column(column).setWidth(column <= 2 ? kSlotColumnWidth : kDoctorColumnWidth);
    // The date and time stand apart from the doctors' columns, like buttons.
    for (int column : {1, 2})
        DBGridEh3->column(column).setButtonFace(true).setAlignment(Qt::AlignCenter);
}

void TForm14::Create_Query()
{
    IBQuery3.close();
    // The columns of the previous opening go first, because D1 onwards are added anew from the
    // current doctor list.
    IBQuery3.removeCalculatedFields();
    std::unordered_map<qint64, int> positions;  // of the doctors' columns, by COD_VR
    doctorTitles_.clear();
    {
        // The doctor list's grid follows only where the walk ends.
        walkingDoctors_ = true;
        IBQuery1.disableControls();
        // The guard also runs when the walk throws; otherwise the grid would stay detached and the
        // scroll handler silent.
        const auto walked = qScopeGuard([this] {
            IBQuery1.enableControls();
            walkingDoctors_ = false;
        });
        for (IBQuery1.first(); !IBQuery1.eof(); IBQuery1.next()) {
            // The position is the size before the push, the column name uses the size after it:
            // the first doctor gets position 0 and column D1, the third position 2 and column D3.
            positions.emplace(IBQuery1.fieldByName(QStringLiteral("COD_VR")).asInteger(), int(doctorTitles_.size()));
            doctorTitles_.push_back(IBQuery1.fieldByName(QStringLiteral("FAM")).asString());
            IBQuery3.addCalculatedField(patients::doctorColumn(int(doctorTitles_.size())), db::FieldType::String,
                                        kPatientNameLength);
        }
        IBQuery1.first();
    }
    // The walk ends on the first doctor, whoever was current before, with the scroll handler
    // silenced; the day is read here so that IBQuery2 matches the list again.
    openDoctorDay();

    const QDate day = DateTimePicker1->date();
    // Must be done before the caller opens IBQuery3, whose computed fields are looked up in
    // slotPatients_.
    readDayAppointments(day, positions);
    IBQuery3.setSql(patients::allDoctorsSql());
    IBQuery3.paramByName(QStringLiteral("dat_text")).setAsString(text::formatDate(day));
}

// The day's appointments by slot, each at its doctor's column, for the
// view's computed columns.
void TForm14::readDayAppointments(const QDate& day, const std::unordered_map<qint64, int>& positions)
{
    slotPatients_.clear();
    db::Statement appointments(QStringLiteral("dayAppointments"), &dmV->IBDatabase1, &dmV->IBTransaction1);
    appointments.setSql(patients::dayAppointmentsSql());
    appointments.paramByName(QStringLiteral("dat_pr")).setValue(day.isNull() ? QVariant() : QVariant(day));
    appointments.execQuery();
    // The fields are looked up once, and each pass of the loop reads the current row through them.
    db::Field& slot = appointments.fieldByName(QStringLiteral("N_TP"));
    db::Field& doctor = appointments.fieldByName(QStringLiteral("COD_VR"));
    db::Field& patient = appointments.fieldByName(QStringLiteral("FIO"));
    for (; !appointments.eof(); appointments.next()) {
        const auto position = positions.find(doctor.asInteger());
        // An appointment whose doctor is not in the list has no column and is left out. For the
        // third doctor in slot 5 the entry is slotPatients_[5] with position 2.
        if (position != positions.end())
            slotPatients_[slot.asInteger()].emplace_back(position->second, patient.value());
    }
}

void TForm14::IBQuery3CalcFields()
{
    // A slot without appointments has no entry, and its doctors' columns are left unset.
    const auto booked = slotPatients_.find(IBQuery3.fieldByName(QStringLiteral("N_TP")).asInteger());
    if (booked == slotPatients_.end())
        return;
    // The computed columns follow the SQL's three. TIME_PRIEM has index 2, so the first doctor is
    // field 3 and position 2 lands in field 5, which is D3. A column added to allDoctorsSql after
    // TIME_PRIEM would shift the names.
    const int firstDoctor = IBQuery3.fieldByName(QStringLiteral("TIME_PRIEM")).index() + 1;
    for (const auto& [position, patient] : booked->second)
        IBQuery3.field(firstDoctor + position).setValue(patient);
}

// Booking the patient of PriemNom into the current slot of the doctor's
// day; a slot already taken is refused here and, should another desk take
// it meanwhile, by the database.
void TForm14::N1Click()
{
    if (allDoctorsShown() || PriemNom.isEmpty())
        return;
    // IBQuery2 has a row for each slot, free or not, so it is empty only when there are no time
    // slots at all.
    if (!IBQuery1.active() || IBQuery1.isEmpty() || DateTimePicker1->date().isNull() || IBQuery2.isEmpty()) {
        ui::messageBox(kMissingCriteria, ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    // A free slot has a NULL N_PR from the left join, which converts to 0; a value above 0 is an
    // existing appointment.
    if (data::currentValue(IBQuery2, "N_PR").toLongLong() > 0) {
        ui::messageBox(kTakenSlot, ui::MsgKind::Warning, ui::mbOK, this);
        return;
    }
    book(data::currentValue(IBQuery2, "N_TP").toLongLong());
}

void TForm14::book(qint64 slot)
{
    try {
        // The date and doctor come from the picker and the list, not from the slot's row. They
        // agree with the row because a change of either reopens IBQuery2.
        changeAppointments(QStringLiteral("insert into PRIEM (N_TP, DAT_PR, COD_VR, NOM) "
                                          "values (:n_tp, :dat_pr, :cod_vr, :nom)"),
                           {{QStringLiteral("n_tp"), slot},
                            {QStringLiteral("dat_pr"), DateTimePicker1->date()},
                            {QStringLiteral("cod_vr"), data::currentValue(IBQuery1, "COD_VR")},
                            {QStringLiteral("nom"), PriemNom.toLongLong()}});
    } catch (const db::DatabaseError& error) {
        // Only a taken slot is answered here; other database errors go on to the caller. The unit
        // of work has already ended, as the exception left changeAppointments.
        if (!isTakenSlot(error))
            throw;
        // Read again before the message, so that the other desk's booking, once committed, is
        // visible behind it.
        IBQuery2.refresh();
        ui::messageBox(kTakenSlot, ui::MsgKind::Warning, ui::mbOK, this);
        return;
    }
    IBQuery2.refresh();
}

void TForm14::N2Click()
{
    if (allDoctorsShown() || !IBQuery2.active())
        return;
    const qint64 appointment = data::currentValue(IBQuery2, "N_PR").toLongLong();
    // On a free slot the key is 0 and there is nothing to cancel.
    if (appointment <= 0)
        return;
    changeAppointments(QStringLiteral("delete from PRIEM where N_PR = :n_pr"), {{QStringLiteral("n_pr"), appointment}});
    IBQuery2.refresh();
}

void TForm14::changeAppointments(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params)
{
    db::Statement& statement = dmV->IBSQL1;
    db::UnitOfWork work(statement);
    // IBSQL1 belongs to the data module and is not this form's own, so it is closed before it
    // takes new SQL and again after the run. Parameters can be set only after setSql, which names
    // them.
    statement.close();
    statement.setSql(sql);
    for (const auto& [name, value] : params)
        statement.paramByName(name).setValue(value);
    statement.execQuery();
    statement.close();
}

void TForm14::Excel1Click()
{
    TO_Exel(allDoctorsShown() ? *DBGridEh3 : *DBGridEh2);
}

void TForm14::BitBtn3Click()
{
    if (allDoctorsShown())
        return;
    // The template is looked for in the program's current directory at the moment of printing. The
    // coupon depends on the current rows of both IBQuery2 and IBQuery1.
    TO_Excel_TalonPR(QDir::currentPath() + QStringLiteral("/Талон_на_прием_к_врачу.xltx"), IBQuery2);
}

void TForm14::TO_Excel_TalonPR(const QString& templatePath, db::Query& day)
{
    documents::printAppointmentCoupon(templatePath, day, IBQuery1);
}

void TForm14::BitBtn1Click()
{
    close();
}

void TForm14::FormClose()
{
    // FormShow reopens the first two queries at the next showing; IBQuery3 stays closed until the
    // all-doctors view is asked for.
    IBQuery1.close();
    IBQuery2.close();
    IBQuery3.close();
}
