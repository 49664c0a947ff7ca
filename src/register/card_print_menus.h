#pragma once

#include <QString>

namespace patients {

// Where the template of a document printed from the card lies: the
// program's working folder, which is the folder of its templates.
QString templatePath(const QString& name);

}  // namespace patients
