#pragma once

#include <QString>

namespace reports {

// The waiting list: every patient with a diagnosis marked with the
// contraindication 'Лист ожидания', with that diagnosis and the drugs of
// the sheets with PRIZ_REK `flag` current in a period; a patient without
// such sheets is listed with empty drug columns. In "LGOTA".
void List_O(const QString& flag);

}  // namespace reports
