#pragma once
// Where a database is and how long its server gets to answer the attach. A
// server on the network answers within seconds; Firebird's own limit (three
// minutes) would hold the program that long when a server takes the
// connection and never answers.

#include <QString>

namespace wx::db {

constexpr int kConnectTimeoutSeconds = 15;

// True for "host:path" (and "host/port:path"): a database on a server; false
// for a file of this computer.
bool IsOnServer(const QString &database);

} // namespace wx::db
