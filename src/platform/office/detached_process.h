#pragma once

#include <QString>
#include <QStringList>

namespace office {

// Starts a program that outlives this one as a process of its own: it gets
// none of our descriptors but 0, 1 and 2 (the embedded database's file and
// lock descriptors would otherwise keep the register locked for as long as
// the viewer runs), every signal back at its default action and unblocked,
// and a session of its own. `program` is an absolute path. Returns whether
// the program was started.
bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace office
