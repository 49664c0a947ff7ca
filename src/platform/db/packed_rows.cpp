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

template <typename End>
std::pair<std::uint32_t, bool> endAt(const char* record, int i)
{
    constexpr End kNull = End(1) << (8 * sizeof(End) - 1);
    End end;
    std::memcpy(&end, record + i * sizeof end, sizeof end);
    return {end & ~kNull, (end & kNull) != 0};
}

template <typename End>
void storeEnd(char* record, int i, std::uint32_t end, bool null)
{
    constexpr End kNull = End(1) << (8 * sizeof(End) - 1);
    const End mark = End(end) | (null ? kNull : End(0));
    std::memcpy(record + i * sizeof mark, &mark, sizeof mark);
}

}  // namespace

PackedRows::PackedRows(PackedLayout layout, int width, BlobOrigin blobs)
    : width_(width), blobs_(blobs), readBlobs_(kReadBlobs)
{
    setLayout(std::move(layout));
}

void PackedRows::setLayout(PackedLayout layout)
{
    columns_ = std::move(layout.columns);
    endSize_ = layout.room < 0x8000 ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
}

void PackedRows::restart(PackedLayout layout, int width, BlobOrigin blobs)
{
    setLayout(std::move(layout));
    width_ = width;
    blobs_ = blobs;
    readBlobs_.clear();  // the records of this fetch take the same places
    used_ = 0;
    free_ = nullptr;
    left_ = 0;
}

char* PackedRows::allocate(std::size_t size)
{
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

std::pair<std::uint32_t, bool> PackedRows::endOf(const char* record, int i) const
{
    return endSize_ == sizeof(std::uint16_t) ? endAt<std::uint16_t>(record, i) : endAt<std::uint32_t>(record, i);
}

void PackedRows::setEnd(char* record, int i, std::uint32_t end, bool null) const
{
    if (endSize_ == sizeof(std::uint16_t))
        storeEnd<std::uint16_t>(record, i, end, null);
    else
        storeEnd<std::uint32_t>(record, i, end, null);
}

std::pair<const char*, qsizetype> PackedRows::bytes(const char* record, int i) const
{
    const auto [end, null] = endOf(record, i);
    if (null)
        return {nullptr, 0};
    const std::uint32_t start = i == 0 ? 0 : endOf(record, i - 1).first;
    return {record + tableSize() + start, qsizetype(end - start)};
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
    if (const QVariant* read = readBlobs_.object(key))
        return *read;
    Transaction::Handle& tr = *blobs_.transaction;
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
    const auto [p, length] = bytes(record, i);
    return p ? text::fromCp1251(QByteArrayView(p, length)) : QString();
}

std::vector<QVariant> PackedRows::values(const char* record) const
{
    std::vector<QVariant> result(width_);
    for (int i = 0; i < columnCount(); ++i)
        result[i] = value(record, i);
    return result;
}

}  // namespace db
