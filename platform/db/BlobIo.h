#pragma once
// Internal to platform/db: whole-blob reads and writes.

#include "platform/db/FbApi.h"

#include <QByteArray>

namespace wx::db::fb {

QByteArray readBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const QByteArray &data);

} // namespace wx::db::fb
