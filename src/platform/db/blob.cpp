/*
 * Moves whole blobs between memory and the database in segments of at most 32768 bytes. Reading
 * and writing follow the same course: open or create, transfer, close explicitly. BlobHandle
 * cancels the blob if an exception leaves the function before that close.
 */
#include "platform/db/sqlda_p.h"
#include "platform/text/cp1251.h"

namespace db {

namespace {

constexpr unsigned short kSegmentSize = 32768;

// Closes the blob when the read or write stops early on an error.
class BlobHandle {
public:
    isc_blob_handle handle = 0;
    ~BlobHandle()
    {
        if (handle) {
            Status status;
            isc_cancel_blob(status, &handle);
        }
    }
    // The handle is zeroed only after a successful close, which tells the destructor that nothing
    // is left to cancel.
    void close()
    {
        Status status;
        isc_close_blob(status, &handle);
        throwOnError(status);
        handle = 0;
    }
};

}  // namespace

QVariant readBlob(const BlobContext& blobs, ISC_QUAD id, bool text)
{
    Status status;
    BlobHandle blob;
    isc_open_blob2(status, blobs.database, blobs.transaction, &blob.handle, &id, 0, nullptr);
    throwOnError(status);
    QByteArray bytes;
    char segment[kSegmentSize];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(status, &blob.handle, &length, kSegmentSize, segment);
        // isc_segment means that the stored segment is larger than the buffer: this part is
        // appended, and the next call brings the rest.
        if (result == 0 || result == isc_segment) {
            bytes.append(segment, length);
            continue;
        }
        if (result == isc_segstr_eof)
            break;
        throwOnError(status);
    }
    blob.close();
    if (text)
        return text::fromCp1251(bytes);
    return bytes;
}

ISC_QUAD writeBlob(const BlobContext& blobs, const QByteArray& bytes)
{
    Status status;
    BlobHandle blob;
    ISC_QUAD id{};
    isc_create_blob2(status, blobs.database, blobs.transaction, &blob.handle, &id, 0, nullptr);
    throwOnError(status);
    // 70000 bytes go out as 32768, 32768 and 4464. An empty array skips the loop and creates an
    // empty blob.
    for (qsizetype at = 0; at < bytes.size(); at += kSegmentSize) {
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(kSegmentSize, bytes.size() - at));
        isc_put_segment(status, &blob.handle, length, bytes.constData() + at);
        throwOnError(status);
    }
    blob.close();
    return id;
}

}  // namespace db
