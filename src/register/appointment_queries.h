#pragma once

#include <QString>
#include <QStringList>

// The SQL of the appointment book's two views of a day. Both bind the day
// as :dat_pr and show it as the text :dat_text; a patient's name is the
// surname, first name and patronymic joined by blanks (empty for a free
// slot).
namespace patients {

// The day of one doctor (:cod_vr): one row per time slot, with the
// appointment and the patient booked in it, in the order of the slots.
QStringList doctorDaySql();

// The day of `doctorCount` doctors at once: one row per time slot, then
// column D1 … Dn holding the name of the patient that doctor i (:vr1 …
// :vrn) sees in the slot. The doctors are named by position, so any
// surname can title its column; the statement uses the same three tables
// whatever the number of doctors.
QStringList allDoctorsSql(int doctorCount);

// "D1" for the first doctor.
QString doctorColumn(int position);
// ":vr1" for the first doctor, without the colon.
QString doctorParam(int position);

}  // namespace patients
