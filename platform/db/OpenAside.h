#pragma once
// Internal to platform/db: the attach of Attachment::open, within its limit
// and with the waiting handler of OpenWait.h.

#include "platform/db/ConnectionParams.h"
#include "platform/db/FbApi.h"

#include <QByteArray>

namespace wx::db::fb {

// Attaches with the parameter block `dpb`. DbError when the engine refuses,
// when a server does not answer, when a local database passes its limit and
// when the wait is ended from outside.
Ref<Firebird::IAttachment> attachWithinLimit(const ConnectionParams &params, const QByteArray &dpb);

} // namespace wx::db::fb
