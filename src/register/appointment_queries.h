#pragma once

#include <QString>
#include <QStringList>

// The SQL of the appointment book's two views of a day. The day is bound
// as :dat_pr and shown as the text :dat_text; a patient's name is the
// surname, first name and patronymic joined by blanks (empty for a free
// slot).
namespace patients {

// The day of one doctor (:cod_vr): one row per time slot, with the
// appointment and the patient booked in it, in the order of the slots.
QStringList doctorDaySql();

// The time slots of the view of all doctors: N_TP, DAT_PR and TIME_PRIEM,
// one row per slot in the order of the slots. The doctors' columns, D1 …
// Dn (doctorColumn), are the dataset's own: the name of the patient doctor
// i sees in the slot, taken from dayAppointmentsSql. Named by position, any
// surname can title its column.
QStringList allDoctorsSql();

// Every appointment of the day: N_TP, COD_VR and the patient's name FIO.
QStringList dayAppointmentsSql();

// "D1" for the first doctor.
QString doctorColumn(int position);

}  // namespace patients
