#pragma once

// The only header of the layer that sees the Firebird client's C API; the
// public headers keep it out of the rest of the program.

#include "database.h"
#include "transaction.h"

#include <ibase.h>

namespace db {

struct Database::Handle {
    isc_db_handle handle = 0;
};

struct Transaction::Handle {
    isc_tr_handle handle = 0;
    // Counts the full commits and rollbacks: a cursor opened under an older
    // generation has been closed by the server.
    quint64 generation = 0;
    // Counts every end of work, retaining or not: a change applied in the
    // current epoch is in the transaction, not yet committed.
    quint64 epoch = 1;
    bool appliedChanges = false;
};

// A status vector as the client library fills it.
using Status = ISC_STATUS_ARRAY;

// Throws DatabaseError when the status vector reports an error: a Russian
// sentence for the codes users meet (read-only, syntax, too long, CHECK,
// permission, login), then the fb_interpret text of every line; the SQLCODE
// and the first engine code.
// A lost connection is a ConnectionLost, after every connection found dead
// has been let go (Database::dropLostConnections); an attempt to connect
// (`connecting`) that finds no server is a ConnectionLost that says so.
void throwOnError(const ISC_STATUS* status, bool connecting = false);

}  // namespace db
