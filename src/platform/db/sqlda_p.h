#pragma once

#include "client_p.h"
#include "packed_rows_p.h"
#include "value.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

// The handles a blob is read or written with.
struct BlobContext {
    isc_db_handle* database;
    isc_tr_handle* transaction;
};

// An XSQLDA with room for its variables and, once described, the data and
// indicator buffers of each. Output descriptors get one buffer for all
// columns (fetched rows are decoded from it); input descriptors are filled
// value by value.
class Sqlda {
public:
    Sqlda();
    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(descriptor_.get()); }
    int count() const;  // described variables (sqld)
    XSQLVAR& var(int i);
    const XSQLVAR& var(int i) const;
    // Makes room for at least `n` variables; true when the descriptor was
    // reallocated (it must be described again).
    bool reserve(int n);

    // Output: one buffer holding every column's data and indicator.
    void allocateOutput();
    QVariant decode(int i, const BlobContext& blobs) const;
    // Whether every column's value can be packed: a blob packs as its id.
    bool packable() const;
    std::vector<PackedColumn> packedColumns() const;
    // Copies the fetched row into `rows`; returns its record.
    const char* pack(PackedRows& rows) const;

    // Input: the descriptions as the server gave them, kept before values
    // are bound (binding may change a variable's type to one the server
    // converts from).
    void keepDescription();
    const XSQLVAR& described(int i) const { return described_[i]; }
    void encode(int i, const QVariant& value, const BlobContext& blobs);

private:
    std::unique_ptr<std::max_align_t[]> descriptor_;
    int capacity_ = 0;
    std::vector<std::max_align_t> output_;
    std::size_t packedRoom_ = 0;  // the values' bytes of the longest row
    std::vector<XSQLVAR> described_;
    std::vector<QByteArray> input_;  // per variable: its value's bytes
    std::vector<ISC_SHORT> indicators_;
};

// The value of a column of `type` (an sqltype without the NULL flag; not a
// blob) and `scale` from its `length` bytes: a text's characters without a
// length prefix, a number, date or time as the server stores it.
QVariant decodeValue(short type, short scale, const char* p, qsizetype length);

// The column type of a described variable.
FieldType fieldTypeOf(const XSQLVAR& var);
QString aliasOf(const XSQLVAR& var);

QVariant readBlob(const BlobContext& blobs, ISC_QUAD id, bool text);
ISC_QUAD writeBlob(const BlobContext& blobs, const QByteArray& bytes);

}  // namespace db
