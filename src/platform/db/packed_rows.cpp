/*
 * Hands out record memory from large blocks and decodes columns from packed records on request. A
 * record starts with one 32-bit end offset per column, flagged with kNull for NULL, and the column
 * bytes follow.
 */
#include "platform/db/packed_rows_p.h"

#include "platform/db/sqlda_p.h"
#include "platform/text/cp1251.h"

#include <cstring>

namespace db {

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

std::uint32_t endOf(const char* record, int i)
{
    std::uint32_t end;
    // Records are not aligned, so the offset is copied out instead of read through a pointer.
    std::memcpy(&end, record + i * sizeof end, sizeof end);
    return end;
}

}  // namespace

PackedRows::PackedRows(std::vector<PackedColumn> columns, int width) : columns_(std::move(columns)), width_(width) {}

void PackedRows::restart(std::vector<PackedColumn> columns, int width)
{
    columns_ = std::move(columns);
    width_ = width;
    // The blocks are kept and filled again from the first, so records handed out earlier get
    // overwritten and must not be read any more.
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

std::pair<const char*, qsizetype> PackedRows::bytes(const char* record, int i) const
{
    const std::uint32_t end = endOf(record, i);
    if (end & kNull)
        return {nullptr, 0};
    // A NULL column must still carry the previous end under its flag. With lengths 4, NULL and 3
    // the ends are 4, 4 with the flag, and 7, so the third column starts at 4. An empty text has
    // length 0 but a non-null pointer.
    const std::uint32_t start = i == 0 ? 0 : endOf(record, i - 1) & ~kNull;
    return {record + columns_.size() * sizeof(std::uint32_t) + start, qsizetype(end - start)};
}

QVariant PackedRows::value(const char* record, int i) const
{
    // Columns past the stored ones read as empty.
    if (i >= columnCount())
        return QVariant();
    const auto [p, length] = bytes(record, i);
    return p ? decodeValue(columns_[i].type, columns_[i].scale, p, length) : QVariant();
}

QString PackedRows::text(const char* record, int i) const
{
    const auto [p, length] = bytes(record, i);
    return p ? text::fromCp1251(QByteArrayView(p, length)) : QString();
}

std::vector<QVariant> PackedRows::values(const char* record) const
{
    // Needs width_ to be at least columnCount(); the extra entries stay empty.
    std::vector<QVariant> result(width_);
    for (int i = 0; i < columnCount(); ++i)
        result[i] = value(record, i);
    return result;
}

}  // namespace db
