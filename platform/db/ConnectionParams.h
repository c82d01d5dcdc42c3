#pragma once
// Where and as whom to attach. A bare file path opens the database with the
// embedded engine in this process; "host:path" (or "host/port:path") goes to a
// server, which listens on port 3050 unless told otherwise.

#include <QString>

namespace wx::db {

struct ConnectionParams {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};

} // namespace wx::db
