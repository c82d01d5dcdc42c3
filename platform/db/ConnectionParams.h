#pragma once
// Where and as whom to attach. A bare file path opens the database with the
// embedded engine in this process; "host:path" (or "host/port:path") goes to a
// server, which listens on port 3050 unless told otherwise. A server that
// takes the connection but does not answer is given up after
// connectTimeoutSeconds.

#include <QString>

namespace wx::db {

struct ConnectionParams {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    int connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;

    // A server on the network answers the attach within seconds; Firebird's own
    // limit (three minutes) would hold the program that long.
    static constexpr int kDefaultConnectTimeoutSeconds = 15;

    // True for "host:path" (and "host/port:path"): a database on a server.
    bool isRemote() const;
};

} // namespace wx::db
