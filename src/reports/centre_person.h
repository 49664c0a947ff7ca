#pragma once

#include "reports/report_run.h"

#include <QString>

namespace db {
class Statement;
}

// The pieces the centre and co-infection lists share.
namespace reports {

// The condition of a diagnosis d7 of hepatitis: the categories B15 to B19,
// Z20.5 and Z22.5.
QString hepatitisCode();

// A condition on the patient k: a sign of those kinds (a condition on
// p.n_prdiag) with that value; for an empty value, the sign without a
// value (NULL or an empty text) or no such sign at all. A value is bound under `parameter`.
QString patientSignCondition(const char* kinds, const QString& value, const QString& parameter, Binds& binds);

// The register columns of a person row from `first` on: the card's
// concomitant diseases, the diagnosis's registration, the book names of
// the epidemiological anamnesis and social status, the register state and
// its end, the first and last visits, the last visit's treatment scheme,
// the adherence and contraindication, and the last visit's end, result and
// outcome. The row names them diag_soput, dat_post, epid_anam_name,
// soc_status_name, priz_uch, dat_snyat_uch, priver, protiv_pokaz and nom.
void writeRegisterColumns(int row, int first, db::Statement& person);

}  // namespace reports
