#pragma once

#include <QString>

namespace reports {
class ReportRun;
}

namespace statforms {

// The per-person sheet of the detection and infection books, the active
// sheet: every registration of the contingent whose date lies in the
// period, one row each with the person's card, the registration, the
// latest course record of the period and the person's cases.
void registeredPersonsSheet(reports::ReportRun& run, const QString& contingent);

}  // namespace statforms
