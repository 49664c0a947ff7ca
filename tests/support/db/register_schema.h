#pragma once

// The register's real schema for tests: the main database's scripts in the
// order they run, and a fresh embedded database made from them; the
// laboratory database's scripts.

#include "support/db/temp_database.h"

#include <QString>
#include <QStringList>

namespace testsupport {

QStringList registerSchemaScripts();
// The scripts joined into one text, for databases made through a server.
QString registerSchemaText();
TempDatabase freshRegister();
// The laboratory database's scripts in the order they run.
QStringList labSchemaScripts();

}  // namespace testsupport
