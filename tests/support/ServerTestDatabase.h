#pragma once
// A fresh copy of the template database served by the Firebird server on
// 127.0.0.1, for tests that need separate connections as workstations have.
// scripts/test.sh starts the server and exports WX_FB_SERVER, WX_FB_PORT,
// WX_FB_USER, WX_FB_PASSWORD and WX_FB_SERVER_DIR (a folder the server can write
// in).

#include "platform/db/Attachment.h"

#include <QTemporaryDir>

#include <memory>

namespace wx::test {

class ServerTestDatabase {
public:
    // True when the environment names a server.
    static bool isAvailable();
    static const char *unavailableReason();

    ServerTestDatabase();

    db::ConnectionParams params() const;
    // The database file, as the server opens it.
    const QString &path() const { return m_path; }
    db::Attachment attach() const { return db::Attachment::open(params()); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

} // namespace wx::test
