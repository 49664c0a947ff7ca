#pragma once

#include "client_p.h"

#include <QCache>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {

// What a packed value needs to be read back: its column's server type.
struct PackedColumn {
    short type;     // sqltype without the NULL flag
    short scale;    // sqlscale
    short subtype;  // sqlsubtype: a blob's text or bytes
    short length;   // sqllen: the bytes of every value, or at most, for a VARCHAR
};

// Where the blobs of a fetch are read. A blob id stays readable while the
// transaction it was fetched in lives; commit and rollback retaining keep
// it, a full end (after which the generation differs) does not.
struct BlobOrigin {
    Database::Handle* database = nullptr;        // not owned
    Transaction::Handle* transaction = nullptr;  // not owned
    quint64 generation = 0;
};

// The rows of one fetch as the server sent them, packed one after another
// into large blocks. A fetched row then costs one copy of its bytes instead
// of an allocation per text, and rows read in order lie in memory in order,
// so a grid showing every cell reads memory front to back. Values are
// decoded when asked for.
//
// A record: a bit per column set for NULL, then the length of each VARCHAR
// value (one byte when no VARCHAR column is longer than 255, else two), then
// the values one after another: a text's characters, a number, date or time
// as the server stores it, a blob's id. Every other column's value has the
// column's length, so a value is found by adding up those before it.
// A blob is read when its value is asked for, and the last few read are
// kept: a grid asks for the cells it shows again at every paint.
class PackedRows {
public:
    // `width`: values of an unpacked row, the dataset's extra fields included.
    PackedRows(std::vector<PackedColumn> columns, int width, BlobOrigin blobs);
    // Starts over for the rows of another fetch, reusing the blocks: a
    // dataset opened again needs no fresh memory from the system.
    void restart(std::vector<PackedColumn> columns, int width, BlobOrigin blobs);

    int columnCount() const { return int(columns_.size()); }
    int width() const { return width_; }
    const PackedColumn& column(int i) const { return columns_[i]; }

    // Room for a record of `size` bytes; it stays where it is while this lives.
    char* allocate(std::size_t size);
    // Returns the last `size` bytes of the record allocated last.
    void giveBack(std::size_t size)
    {
        free_ -= size;
        left_ += size;
    }

    // The NULL bits and lengths that begin a record; the values follow.
    std::size_t tableSize() const { return tableSize_; }
    // Writes the table of a record: NULL (`null`) or the value's length.
    void setNull(char* record, int i) const { record[i / 8] = char(record[i / 8] | (1 << (i % 8))); }
    void setLength(char* record, int i, std::size_t length) const;
    void clearTable(char* record) const;
    // A record's value `i`; NULL for a field past the packed columns.
    QVariant value(const char* record, int i) const;
    // The text of a record's text column `i`, as its value holds it; a null
    // text for NULL.
    QString text(const char* record, int i) const;
    // Every value of a record, one per field of the width.
    std::vector<QVariant> values(const char* record) const;

private:
    // Where a record's value `i` lies; a null pointer for NULL.
    std::pair<const char*, qsizetype> bytes(const char* record, int i) const;
    bool isNull(const char* record, int i) const { return (record[i / 8] >> (i % 8)) & 1; }
    // The bytes of value `i` when it is not NULL.
    std::size_t lengthOf(const char* record, int i) const;
    QVariant blob(const char* record, int i, const char* id) const;
    void setColumns(std::vector<PackedColumn> columns);

    static constexpr int kFixed = -1;
    std::vector<PackedColumn> columns_;
    std::vector<int> lengthSlot_;  // per column: where its length is kept, or kFixed
    std::size_t bitmapSize_ = 0;
    std::size_t lengthSize_ = 1;
    std::size_t tableSize_ = 0;
    int width_;
    BlobOrigin blobs_;
    mutable QCache<std::pair<const char*, int>, QVariant> readBlobs_;  // by record and column
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t used_ = 0;   // blocks taken by this fetch
    char* free_ = nullptr;   // in the block taken last
    std::size_t left_ = 0;  // bytes after free_
};

}  // namespace db
