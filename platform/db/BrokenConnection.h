#pragma once
// Recognising a connection to a database server that broke under a call: the
// server stopped or was killed, the network failed, or the server cut the
// connection. The client then reports "Error reading data from the
// connection." and the like; the cashier reads instead, in Polish, that the
// connection broke and whether the operation was saved.

#include "platform/db/ServerWait.h"

#include <QtGlobal>

namespace wx::db {

class DbError;

inline constexpr qint64 kIscNetworkError = 335544721;     // Unable to complete network request
inline constexpr qint64 kIscNetReadError = 335544726;     // Error reading data from the connection
inline constexpr qint64 kIscNetWriteError = 335544727;    // Error writing data to the connection
inline constexpr qint64 kIscLostDbConnection = 335544741; // Connection lost to database
inline constexpr qint64 kIscAttachmentShutdown = 335544856; // connection shutdown

bool IsBrokenConnection(const DbError &error);

// What the cashier reads: for a commit that the operation may have been
// saved, else that it was not.
QString BrokenConnectionMessage(ServerCallKind call);

} // namespace wx::db
