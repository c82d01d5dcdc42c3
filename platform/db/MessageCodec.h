#pragma once
// Internal to platform/db: reading values out of and writing values into the
// message buffers that Firebird fills and reads, following the metadata the
// server described for a prepared statement.
//
// The connection speaks UTF8, so text arrives and leaves as UTF-8 whatever the
// columns' own character set (WIN1250); the server transliterates, and refuses a
// character the column cannot hold.

#include "platform/db/FbApi.h"
#include "platform/db/FieldInfo.h"

#include <QVariant>

#include <vector>

namespace wx::db::fb {

// Where one field lives in a message and what the server says it is.
struct FieldLayout {
    QString name;
    unsigned type = 0;      // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0;          // as Firebird gives it: 0 or negative
    unsigned length = 0;    // bytes
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    bool nullable = true;
};

std::vector<FieldLayout> describeMessage(Firebird::IMessageMetadata *metadata);

// The field's kind under the layer's type rules (see FieldInfo.h).
FieldInfo fieldInfoOf(const FieldLayout &field);

class AttachmentCore;

// Blobs live outside the message and are read and written through these.
struct BlobContext {
    AttachmentCore *attachment = nullptr;
    Firebird::ITransaction *transaction = nullptr;
};

QVariant readValue(const FieldLayout &field, const unsigned char *message, const BlobContext &blobs);

// Writes `value` converted to the field's declared type; DbError naming `what`
// when it does not convert or does not fit.
void writeValue(const FieldLayout &field, unsigned char *message, const QVariant &value, const QString &what,
                const BlobContext &blobs);

// A buffer aligned for any field of a message.
class MessageBuffer {
public:
    void resize(unsigned bytes) { m_words.assign((bytes + 7) / 8, 0); }
    // The buffer's length in 8-byte words.
    std::size_t words() const { return m_words.size(); }
    unsigned char *data() { return reinterpret_cast<unsigned char *>(m_words.data()); }
    const unsigned char *data() const { return reinterpret_cast<const unsigned char *>(m_words.data()); }

private:
    std::vector<qint64> m_words;
};

} // namespace wx::db::fb
