#pragma once

#include <QString>
#include <ibase.h>

// The Firebird client's C API driven directly, with nothing between the
// caller and the engine: the floor the dataset layer is measured against.
// One connection (embedded, SYSDBA, WIN1251) and one read-committed
// transaction, as the benchmark's dataset uses; errors end the program.
class RawClient {
public:
    explicit RawClient(const QString& path);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Prepares and runs the SELECT and fetches every row into the output
    // buffers, converting nothing; commits retaining and returns the number of rows.
    int fetchAll(const char* sql);

    // Prepares the card table's 12-parameter INSERT once, runs it `rows`
    // times with the row number and surname changing, and commits retaining.
    void insertCards(const char* table, int rows);

private:
    isc_db_handle database_ = 0;
    isc_tr_handle transaction_ = 0;
};
