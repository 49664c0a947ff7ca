#pragma once

#include <QString>

// The dispensary lists of a disease, "1" HIV or "2" hepatitis: the patients
// with a diagnosis of that disease who were planned for a dispensary visit,
// who came, who did not come, and on screen who missed the planned visit.
namespace reports {

// The patients whose next visit, a dispensary one, is planned within the
// period, in "Запланированы_на_диспансеризацию".
void Disp_plan(const QString& disease);
// The patients with a visit in the period, in "Прошли_диспансеризацию".
void Disp_proshli(const QString& disease);
// The patients whose planned date lies before the chosen day with no visit
// from that date up to the day, in "Не_прошли_диспансеризацию".
void Disp_NeProshli(const QString& disease);
// On screen, in the universal book: the patients whose dispensary visit was
// planned before today and after the end of their latest visit.
void Disp_Neyav(const QString& disease);

}  // namespace reports
