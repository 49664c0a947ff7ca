/*
 * Stores fetched rows as compact byte records in large blocks and decodes single columns on
 * demand. A record is a NULL bitmap, then a table with the lengths of its varying columns, then
 * the column data back to back. The column list fixes the sizes of the first two parts, so records
 * can be read only with the columns they were written under. Blobs are stored as ids and read from
 * the server when first asked for, which ties them to the transaction of the fetch.
 */
#include "platform/db/packed_rows_p.h"

#include "platform/db/error.h"
#include "platform/db/sqlda_p.h"
#include "platform/text/cp1251.h"

#include <cstring>

namespace db {

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
// Blobs kept once read: more than a screen of cells shows.
constexpr int kReadBlobs = 256;

}  // namespace

PackedRows::PackedRows(std::vector<PackedColumn> columns, int width, BlobOrigin blobs)
    : width_(width), blobs_(blobs), readBlobs_(kReadBlobs)
{
    setColumns(std::move(columns));
}

// Gives each varying column a slot in the length table and sizes the table. Ten columns, three of
// them varying and none longer than 255, need 2 bitmap bytes and 3 length bytes, 5 in all; if one
// may hold 300 bytes, every length takes two bytes and the table grows to 8.
void PackedRows::setColumns(std::vector<PackedColumn> columns)
{
    columns_ = std::move(columns);
    lengthSlot_.clear();
    int varying = 0;
    bool longText = false;
    for (const PackedColumn& c : columns_) {
        const bool isVarying = c.type == SQL_VARYING;
        lengthSlot_.push_back(isVarying ? varying++ : kFixed);
        longText = longText || (isVarying && c.length > 0xFF);
    }
    bitmapSize_ = (columns_.size() + 7) / 8;
    lengthSize_ = longText ? sizeof(std::uint16_t) : 1;
    tableSize_ = bitmapSize_ + std::size_t(varying) * lengthSize_;
}

// Blocks are kept and filled again from the first, so every record pointer handed out before
// becomes invalid.
void PackedRows::restart(std::vector<PackedColumn> columns, int width, BlobOrigin blobs)
{
    setColumns(std::move(columns));
    width_ = width;
    blobs_ = blobs;
    readBlobs_.clear();  // the records of this fetch take the same places
    used_ = 0;
    free_ = nullptr;
    left_ = 0;
}

char* PackedRows::allocate(std::size_t size)
{
    // What is left of the current block is given up when the record does not fit, so a record
    // always lies in one piece.
    if (size > left_) {
        // The next kept block that holds the record, else a new one; a
        // record longer than a block gets one of its own.
        while (used_ < blocks_.size() && blocks_[used_].size < size)
            ++used_;
        if (used_ == blocks_.size()) {
            const std::size_t blockSize = std::max(size, kBlockSize);
            blocks_.push_back({std::make_unique_for_overwrite<char[]>(blockSize), blockSize});
        }
        free_ = blocks_[used_].bytes.get();
        left_ = blocks_[used_].size;
        ++used_;
    }
    char* record = free_;
    free_ += size;
    left_ -= size;
    return record;
}

void PackedRows::clearTable(char* record) const
{
    // Only the bitmap is zeroed; the length slots hold leftover bytes until setLength fills them.
    std::memset(record, 0, bitmapSize_);
}

void PackedRows::setLength(char* record, int i, std::size_t length) const
{
    if (lengthSlot_[i] == kFixed)
        return;
    char* at = record + bitmapSize_ + std::size_t(lengthSlot_[i]) * lengthSize_;
    if (lengthSize_ == 1) {
        *at = char(length);
        return;
    }
    const auto wide = std::uint16_t(length);
    // Copied bytewise because the slot may lie at an odd address.
    std::memcpy(at, &wide, sizeof wide);
}

std::size_t PackedRows::lengthOf(const char* record, int i) const
{
    if (lengthSlot_[i] == kFixed)
        return std::size_t(columns_[i].length);
    const char* at = record + bitmapSize_ + std::size_t(lengthSlot_[i]) * lengthSize_;
    // Read as unsigned, so a stored length of 200 does not come back negative.
    if (lengthSize_ == 1)
        return static_cast<unsigned char>(*at);
    std::uint16_t wide;
    std::memcpy(&wide, at, sizeof wide);
    return wide;
}

std::pair<const char*, qsizetype> PackedRows::bytes(const char* record, int i) const
{
    if (isNull(record, i))
        return {nullptr, 0};
    // A NULL column takes no room in the data, so the start is found by adding up the columns
    // before it. With a 5-byte table, a 4-byte first column and a NULL second, the third starts at
    // byte 9.
    std::size_t start = tableSize_;
    for (int j = 0; j < i; ++j)
        if (!isNull(record, j))
            start += lengthOf(record, j);
    return {record + start, qsizetype(lengthOf(record, i))};
}

QVariant PackedRows::value(const char* record, int i) const
{
    if (i >= columnCount())
        return QVariant();
    const auto [p, length] = bytes(record, i);
    if (!p)
        return QVariant();
    if (columns_[i].type == SQL_BLOB)
        return blob(record, i, p);
    return decodeValue(columns_[i].type, columns_[i].scale, p, length);
}

QVariant PackedRows::blob(const char* record, int i, const char* id) const
{
    const std::pair key(record, i);
    // Looked up before the transaction is checked, so a blob still cached stays readable after the
    // transaction has ended.
    if (const QVariant* read = readBlobs_.object(key))
        return *read;
    Transaction::Handle& tr = *blobs_.transaction;
    // A blob id is of use only in the transaction that fetched it; the generation tells that one
    // from a later transaction under the same object.
    if (!tr.handle || tr.generation != blobs_.generation)
        throw DatabaseError(QStringLiteral("Текст поля не прочитан: транзакция, в которой читались строки, завершена"));
    ISC_QUAD quad;
    std::memcpy(&quad, id, sizeof quad);
    const QVariant value = readBlob({&blobs_.database->handle, &tr.handle}, quad, columns_[i].subtype == isc_blob_text);
    readBlobs_.insert(key, new QVariant(value));
    return value;
}

QString PackedRows::text(const char* record, int i) const
{
    // The bytes are taken as CP1251 without a look at the column's type, so this suits text
    // columns only.
    const auto [p, length] = bytes(record, i);
    return p ? text::fromCp1251(QByteArrayView(p, length)) : QString();
}

std::vector<QVariant> PackedRows::values(const char* record) const
{
    // Entries past the packed columns stay invalid QVariants; width_ must not be smaller than the
    // number of columns.
    std::vector<QVariant> result(width_);
    for (int i = 0; i < columnCount(); ++i)
        result[i] = value(record, i);
    return result;
}

}  // namespace db
