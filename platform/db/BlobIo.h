#pragma once
// Internal to platform/db: whole-blob reads and writes, each one call to the
// server (ServerCall.h).

#include "platform/db/FbApi.h"

#include <QByteArray>

namespace wx::db::fb {

class AttachmentCore;

QByteArray readBlob(AttachmentCore &attachment, Firebird::ITransaction *transaction, ISC_QUAD id);
ISC_QUAD writeBlob(AttachmentCore &attachment, Firebird::ITransaction *transaction, const QByteArray &data);

} // namespace wx::db::fb
