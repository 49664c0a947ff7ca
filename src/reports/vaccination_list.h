#pragma once

#include <QString>

namespace reports {

// The vaccination list in the template "Вакцинация": for `nom` "0" every
// patient vaccinated in a period the user gives, else the one patient of
// that number without a dialog. A patient's first row holds the patient
// block, and every row one vaccination.
void Vakcina(const QString& nom);

}  // namespace reports
