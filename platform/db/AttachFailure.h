#pragma once
// What the user reads when a database does not open, or does not let the
// start write in it, for a reason the office mends itself: a server that takes
// the connection and never answers, a server nobody listens for at its address
// and port (its computer off, its service stopped), a user and password the
// server refuses, a database file that is not where the settings say, one that
// is damaged or no database at all, a file or disk that takes no writes, a full
// disk. The engine says these in English ("Unable to complete network request
// to host ...", "file ... is not a valid database"): they are told apart by
// the error codes of its status vector, its text goes to the log, and the
// message says in Polish what happened, naming the server or the file, and
// what to check.

#include "platform/db/ConnectionParams.h"
#include "platform/db/DbError.h"

#include <QString>

namespace wx::db {

// The error an attach of `params` ended with after `waitedMs`, told in
// Polish when its cause is one of the above (the client's text logged), else
// `error` as it is. The codes of the error stay.
DbError AttachFailureInPolish(const ConnectionParams &params, const DbError &error, qint64 waitedMs);

// The error a call on the open database of `params` met, told in Polish the
// same way when the database's file or mode is its cause: a full disk, a file
// or disk that takes no writes, a file found damaged, a database the engine
// keeps read-only (the start's first writes meet these). Any other error as it
// is. Every call to a database passes its error through this (ServerCall.h).
DbError CallFailureInPolish(const ConnectionParams &params, const DbError &error);

// "127.0.0.1/3051" of "127.0.0.1/3051:/srv/kantor/wexlor.fdb".
QString ServerOf(const QString &database);

// A server that took the connection and gave no answer within the limit.
QString ServerSilentMessage(const QString &database);
// A server that could not be reached: nothing listens at its address and port,
// or (`hostUnknown`) no computer of that name was found.
QString ServerUnreachableMessage(const QString &database, bool hostUnknown);
// The database file is not there (on the server for a database on a server).
QString DatabaseFileMissingMessage(const QString &database);
// The server refused the user (empty: the one the client library chose) and
// password.
QString LoginRefusedMessage(const QString &database, const QString &user);
// The file is damaged (cut short) or is not a database at all.
QString DatabaseFileDamagedMessage(const QString &database);
// The file, or the disk it lies on, takes no writes.
QString DatabaseFileReadOnlyMessage(const QString &database);
// The engine keeps the database read-only (its own mode, set by its tools).
QString DatabaseModeReadOnlyMessage(const QString &database);
// The disk the file lies on is full.
QString DatabaseDiskFullMessage(const QString &database);

} // namespace wx::db
