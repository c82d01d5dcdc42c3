#pragma once
// Where a Firebird connect string points: a bare path is a file of this computer
// (opened by the embedded engine); "host:/path" or "host/port:/path" is a file on
// a server. A path of this computer always starts with "/", so the first ":" of
// anything else ends the host.

#include <QString>

namespace wx::tools {

struct DatabaseLocation {
    QString host; // empty for a file of this computer; may carry "/port"
    QString path;

    static DatabaseLocation Parse(const QString &connectString);
    bool IsLocal() const { return host.isEmpty(); }
    // The connect string again.
    QString ConnectString() const;
};

} // namespace wx::tools
