#pragma once
// What the user reads when a database does not open for a reason the office
// mends itself: a server that takes the connection and never answers, a
// server nobody listens for at its address and port (its computer off, its
// service stopped), a database file that is not where the settings say. The
// client library says these in English ("Unable to complete network
// request to host ...", "I/O error during "open" operation for file ..."):
// its text goes to the log, the message says in Polish what happened, naming
// the server or the file, and what to check.

#include "platform/db/ConnectionParams.h"
#include "platform/db/DbError.h"

#include <QString>

namespace wx::db {

// The error an attach of `params` ended with after `waitedMs`, told in
// Polish when its cause is one of the above (the client's text logged), else
// `error` as it is. The codes of the error stay.
DbError AttachFailureInPolish(const ConnectionParams &params, const DbError &error, qint64 waitedMs);

// "127.0.0.1/3051" of "127.0.0.1/3051:/srv/kantor/wexlor.fdb".
QString ServerOf(const QString &database);

// A server that took the connection and gave no answer within the limit.
QString ServerSilentMessage(const QString &database);
// A server that could not be reached: nothing listens at its address and port,
// or (`hostUnknown`) no computer of that name was found.
QString ServerUnreachableMessage(const QString &database, bool hostUnknown);
// The database file is not there (on the server for a database on a server).
QString DatabaseFileMissingMessage(const QString &database);

} // namespace wx::db
