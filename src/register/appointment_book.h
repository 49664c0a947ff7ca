#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QVariant>
#include <unordered_map>
#include <vector>

class QAction;
class QDate;
class QGroupBox;
class QMenu;
class QPushButton;

namespace ui {
class TDateEdit;
class TDBGridEh;
}  // namespace ui

// The appointment book: the doctors' fixed daily time slots, for a picked
// day. Opened for a patient (PriemNom holds the patient's NOM) it books the
// patient into a free slot of the current doctor; opened as the journal
// (PriemNom empty) it only shows, cancels, exports and prints. The day of
// one doctor and the day of all doctors at once are two views, one shown at
// a time. Bookings and cancellations are committed at once.
class TForm14 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

    db::Query IBQuery1;  // the doctors, by surname
    db::DataSource DataSource1;
    db::Query IBQuery2;  // the day of the current doctor
    db::DataSource DataSource2;
    db::Query IBQuery3;  // the day of all doctors
    db::DataSource DataSource3;

    // All owned by the form.
    ui::TDateEdit* DateTimePicker1;
    QGroupBox* GroupBox1;      // "Врачи"
    ui::TDBGridEh* DBGridEh1;  // the doctors
    ui::TDBGridEh* DBGridEh2;  // the doctor's day
    ui::TDBGridEh* DBGridEh3;  // all doctors
    QMenu* PopupMenu1;         // of both day grids
    QAction* N1;               // "Записать на прием"
    QAction* N2;               // "Отменить запись"
    QAction* Excel1;           // "Выгрузить в Excel"
    QPushButton* BitBtn2;      // "По всем врачам" / "Для врача"
    QPushButton* BitBtn3;      // "Печать талона"
    QPushButton* BitBtn1;      // "Выход"

    void FormShow() override;
    void IBQuery1AfterScroll();
    void DateTimePicker1CloseUp();
    void BitBtn2Click();
    void N1Click();
    void N2Click();
    void Excel1Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void FormClose() override;

    // Puts the all-doctors view's SQL and parameters for the picked day
    // into IBQuery3 (closed), with a column per doctor and the day's
    // appointments read for them; the caller opens it.
    void Create_Query();
    // The appointment coupon of the slot `day` stands on, for the doctor
    // the doctor list stands on.
    void TO_Excel_TalonPR(const QString& templatePath, db::Query& day);

private:
    void buildGrids();
    void buildButtons();
    bool allDoctorsShown() const;
    void showDoctorDay();
    void openDoctorDay();
    void openAllDoctors();
    void readDayAppointments(const QDate& day, const std::unordered_map<qint64, int>& positions);
    void IBQuery3CalcFields();
    void book(qint64 slot);
    // Runs one statement on PRIEM as one unit of work.
    void changeAppointments(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params);

    std::vector<QString> doctorTitles_;  // the surnames of the all-doctors view's columns
    // By slot (N_TP): the doctor's column position and the patient's name.
    std::unordered_map<qint64, std::vector<std::pair<int, QVariant>>> slotPatients_;
    bool walkingDoctors_ = false;
};

extern TForm14* Form14;
