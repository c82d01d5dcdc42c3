#pragma once
// What the server and the database file report about themselves.

#include <QString>

namespace wx::db {

struct ServerInfo {
    // The server's version text, e.g. "LI-V3.0.11.33637 Firebird 3.0".
    QString version;
    // On-disk structure of the database file.
    int odsMajor = 0;
    int odsMinor = 0;

    // The text the log records for the server: version, " (", ODS major, ".", minor, ")".
    QString logText() const
    {
        return QStringLiteral("%1 (%2.%3)").arg(version).arg(odsMajor).arg(odsMinor);
    }
};

} // namespace wx::db
