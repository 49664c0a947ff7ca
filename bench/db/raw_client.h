#pragma once

#include "platform/db/trace.h"

#include <QString>
#include <ibase.h>
#include <vector>

// The Firebird client's C API driven directly, with nothing between the
// caller and the engine: the floor the dataset layer is measured against.
// One connection (SYSDBA, WIN1251; embedded for a file path, the server
// for "host:path" with the password given); each call runs in a
// read-committed transaction of its own, as the benchmark's dataset uses,
// and commits it, so that between calls no transaction of this connection
// keeps the engine from clearing away rows others deleted. Errors end the
// program.
class RawClient {
public:
    explicit RawClient(const QString& path, const QString& password = QString());
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Prepares and runs the SELECT and fetches every row into the output
    // buffers, converting nothing; returns the number of rows.
    int fetchAll(const char* sql);

    // Prepares the card table's 12-parameter INSERT once, runs it `rows`
    // times with the row number and surname changing.
    void insertCards(const char* table, int rows);

    // Runs the traced statements in their order, as the dataset layer runs
    // them: each distinct text prepared once, its ":name" parameters bound
    // from the entry's values, executed, and every row of a SELECT fetched
    // into the output buffers. All in one transaction. Returns the number
    // of rows fetched.
    long replay(const std::vector<db::TraceEntry>& statements);

private:
    void startTransaction();
    void commit();

    isc_db_handle database_ = 0;
    isc_tr_handle transaction_ = 0;
};
