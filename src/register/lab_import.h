#pragma once

#include <QString>
#include <QVariant>

namespace patients {

// Imports a patient's studies from the laboratory database into the
// register. The laboratory database (DBPathLab: a file opens embedded,
// "host:path" on a server) is connected anew as IBDatabase2, role "DOK",
// with the laboratory login of the settings file `settingsPath`; it stays
// connected, and its read transaction is committed at the end.
//
// Methods and indicators are matched by their codes. A study the register
// already has (a result of the patient for that method's code on that
// date) is skipped, as is a result whose method or indicator has no
// counterpart, and a result for an indicator that already has one on that
// date; results that another desk importing at the same time stored first
// are skipped too, and counted in a message at the end. Each study is
// written whole or not at all: one that fails is rolled back, named by the
// indicator it failed on, and tried again by the next import; the others
// go on. Every study written is committed at once.
//
// Returns the method (N_LISSL) of the last study written; null when none was.
QVariant importLabStudies(const QVariant& nom, const QString& settingsPath);

}  // namespace patients
