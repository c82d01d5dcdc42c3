/*
 * Copies a whole blob to or from memory in one onServer call each, opening or creating it on the
 * given transaction and moving the data in 32768-byte segments. The blob is closed inside the same
 * call, and release() then drops the Ref's pointer without a second release.
 */
#include "platform/db/BlobIo.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/ServerCall.h"

#include <algorithm>

namespace wx::db::fb {

namespace {

// A segment's length travels as an unsigned 16-bit number.
constexpr unsigned kSegmentSize = 32768;

} // namespace

QByteArray readBlob(AttachmentCore &attachment, Firebird::ITransaction *transaction, ISC_QUAD id)
{
    QByteArray data;
    onServer(attachment, [&] {
        Status status;
        Ref<Firebird::IBlob> blob(attachment.handle()->openBlob(&status, transaction, &id, 0, nullptr));
        char segment[kSegmentSize];
        for (;;) {
            unsigned length = 0;
            // RESULT_SEGMENT marks a piece of a longer segment, so reading goes on. Any other
            // result, including the end of the blob, stops the loop.
            const int result = blob->getSegment(&status, sizeof segment, segment, &length);
            if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
                break;
            data.append(segment, length);
        }
        blob->close(&status);
        blob.release(); // close() released the interface
    });
    return data;
}

ISC_QUAD writeBlob(AttachmentCore &attachment, Firebird::ITransaction *transaction, const QByteArray &data)
{
    // createBlob fills in the id, and it is returned only after the blob is closed.
    ISC_QUAD id{};
    onServer(attachment, [&] {
        Status status;
        Ref<Firebird::IBlob> blob(attachment.handle()->createBlob(&status, transaction, &id, 0, nullptr));
        // Example: 70000 bytes go as 32768, 32768 and 4464. Empty data creates an empty blob.
        for (qsizetype pos = 0; pos < data.size(); pos += kSegmentSize) {
            const unsigned length = unsigned(std::min<qsizetype>(kSegmentSize, data.size() - pos));
            blob->putSegment(&status, length, data.constData() + pos);
        }
        blob->close(&status);
        blob.release();
    });
    return id;
}

} // namespace wx::db::fb
