#include "platform/office/package.h"

#include "platform/office/office_error.h"
#include "platform/office/private_file.h"

#include <QFileInfo>
#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace office {
namespace {

// Deflate level: a big report's sheet packs at level 3 to within a tenth of
// level 6's size in half its time (levels 1 to 3 find their matches without
// the lazy second look of the higher ones).
constexpr zip_uint32_t kCompressionLevel = 3;
// Parts smaller than this are stored as they are: setting up the compressor
// (some 300 KB of state) costs more than the few bytes it would save.
constexpr qsizetype kSmallestCompressedPart = 4096;

// Bounds of a file from outside: no template's part unpacks beyond these,
// and none packs its text tighter than the ratio, where a crafted file
// (a "zip bomb") would take gigabytes from a few kilobytes.
constexpr zip_uint64_t kLargestPart = zip_uint64_t(256) << 20;
constexpr zip_uint64_t kLargestPackage = zip_uint64_t(512) << 20;
constexpr zip_uint64_t kHighestRatio = 200;
constexpr zip_uint64_t kRatioCheckedFrom = zip_uint64_t(1) << 20;

QString zipErrorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString megabytes(zip_uint64_t bytes)
{
    return QString::number((bytes >> 20) + ((bytes & ((1 << 20) - 1)) != 0));
}

// The part's unpacked size as its entry gives it, refused beyond the bounds.
void checkPartSize(const zip_stat_t& stat, const QString& path, const char* name)
{
    const QString part = QString::fromUtf8(name);
    if (stat.size > kLargestPart)
        throw OfficeError(QStringLiteral("Файл %1 не открыт: часть %2 распаковывается в %3 МБ, "
                                         "больше, чем бывает в шаблоне документа")
                              .arg(path, part, megabytes(stat.size)));
    if (!(stat.valid & ZIP_STAT_COMP_SIZE) || stat.size < kRatioCheckedFrom)
        return;
    const zip_uint64_t ratio = stat.size / std::max<zip_uint64_t>(stat.comp_size, 1);
    if (ratio > kHighestRatio)
        throw OfficeError(QStringLiteral("Файл %1 не открыт: часть %2 сжата в %3 раз, "
                                         "так не сжимается ни один шаблон документа")
                              .arg(path, part, QString::number(ratio)));
}

// The unpacked size of all parts together as their entries give it,
// refused beyond the bound before any part is read.
void checkPackageSize(zip_t* zip, zip_int64_t count, const QString& path)
{
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total += std::min(stat.size, std::numeric_limits<zip_uint64_t>::max() - total);  // a forged size saturates
    }
    if (total > kLargestPackage)
        throw OfficeError(QStringLiteral("Файл %1 не открыт: он распаковывается в %2 МБ, "
                                         "больше, чем бывает в шаблоне документа")
                              .arg(path, megabytes(total)));
}

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Reads one part.
QByteArray readEntry(zip_t* zip, zip_uint64_t index, const QString& path, const char* name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (%2)").arg(path, QString::fromUtf8(name)));
    checkPartSize(stat, path, name);
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip, index, 0), zip_fclose);
    if (!file)
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (%2)").arg(path, QString::fromUtf8(name)));
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    if (zip_fread(file.get(), data.data(), stat.size) != zip_int64_t(stat.size))
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (%2)").arg(path, QString::fromUtf8(name)));
    return data;
}

// The zip source behind a streamed part: it asks the stream for pieces and
// hands them to the zip library in the sizes it reads.
struct StreamSource {
    Package::PartStreamFactory factory;
    Package::PartStream stream;
    std::string buffer;
    size_t offset = 0;
    bool finished = false;
    zip_error_t error;

    zip_int64_t read(char* out, zip_uint64_t size)
    {
        zip_uint64_t written = 0;
        while (written < size) {
            if (offset == buffer.size()) {
                if (finished)
                    break;
                buffer.clear();
                offset = 0;
                finished = !stream(buffer);
                continue;
            }
            const size_t n = std::min<size_t>(buffer.size() - offset, size - written);
            std::copy_n(buffer.data() + offset, n, out + written);
            offset += n;
            written += n;
        }
        return zip_int64_t(written);
    }
};

zip_int64_t streamCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* source = static_cast<StreamSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        source->stream = source->factory();
        source->buffer.clear();
        source->offset = 0;
        source->finished = false;
        return 0;
    case ZIP_SOURCE_READ: try { return source->read(static_cast<char*>(data), len);
        } catch (...) {
            zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
    case ZIP_SOURCE_CLOSE:
        source->stream = nullptr;
        source->buffer = std::string();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

zip_source_t* makeSource(zip_t* zip, const QByteArray& data, const Package::PartStreamFactory& stream)
{
    if (!stream)
        return zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
    auto* state = new StreamSource{stream, nullptr, {}, 0, false, {}};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(zip, streamCallback, state);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

// The bytes an archive's close wrote into its buffer source.
QByteArray packedBytes(zip_source_t* buffer, const QString& path)
{
    const auto fail = [&] {
        return OfficeError(
            QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, zipErrorText(zip_source_error(buffer))));
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0)
        throw fail();
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size))
        throw fail();
    return bytes;
}

}  // namespace

Package Package::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw OfficeError(QStringLiteral("Не найден файл %1").arg(path));
    if (!info.isFile() || !info.isReadable())
        throw OfficeError(QStringLiteral("Нет доступа к файлу %1").arg(path));
    int code = 0;
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = zipErrorText(&error);
        zip_error_fini(&error);
        throw OfficeError(QStringLiteral("Файл %1 не является документом офисного формата (%2)").arg(path, reason));
    }
    Package package;
    package.sourcePath_ = path;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    checkPackageSize(zip.get(), count, path);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            throw OfficeError(QStringLiteral("Файл повреждён: %1").arg(path));
        const QString partName = QString::fromUtf8(name);
        if (partName.endsWith(u'/'))
            continue;  // a folder entry, not a part
        package.parts_.push_back({partName, readEntry(zip.get(), zip_uint64_t(i), path, name), {}});
    }
    return package;
}

Package::Part* Package::find(const QString& name)
{
    auto it = std::find_if(parts_.begin(), parts_.end(),
                           [&](const Part& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == parts_.end() ? nullptr : &*it;
}

const Package::Part* Package::find(const QString& name) const
{
    return const_cast<Package*>(this)->find(name);
}

bool Package::contains(const QString& name) const
{
    return find(name) != nullptr;
}

QByteArray Package::part(const QString& name) const
{
    const Part* part = find(name);
    if (!part || part->stream)
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (нет части %2)").arg(sourcePath_, name));
    return part->data;
}

void Package::setPart(const QString& name, QByteArray data)
{
    if (Part* part = find(name)) {
        part->data = std::move(data);
        part->stream = nullptr;
    } else {
        parts_.push_back({name, std::move(data), {}});
    }
}

void Package::setStreamedPart(const QString& name, PartStreamFactory factory)
{
    if (Part* part = find(name)) {
        part->data.clear();
        part->stream = std::move(factory);
    } else {
        parts_.push_back({name, {}, std::move(factory)});
    }
}

void Package::removePart(const QString& name)
{
    std::erase_if(parts_, [&](const Part& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The package is packed in memory (its parts compress to a fraction of
// their text) and written as a private file in one step.
void Package::save(const QString& path) const
{
    PrivateFile file(path);
    const auto fail = [&](zip_error_t* error) {
        return OfficeError(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, zipErrorText(error)));
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        throw fail(&error);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> packed(buffer, zip_source_free);
    ZipHandle zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!zip)
        throw fail(&error);
    // The archive took the reference over; one more keeps the buffer past
    // the archive's close, which writes the packed bytes into it.
    zip_source_keep(buffer);
    for (const Part& part : parts_) {
        zip_source_t* source = makeSource(zip.get(), part.data, part.stream);
        if (!source)
            throw fail(zip_get_error(zip.get()));
        const zip_int64_t index =
            zip_file_add(zip.get(), part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw fail(zip_get_error(zip.get()));
        }
        if (part.stream || part.data.size() >= kSmallestCompressedPart)
            zip_set_file_compression(zip.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kCompressionLevel);
        else
            zip_set_file_compression(zip.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip.get()) != 0)
        throw fail(zip_get_error(zip.get()));
    (void)zip.release();  // zip_close freed it
    file.commit(packedBytes(buffer, path));
}

}  // namespace office
