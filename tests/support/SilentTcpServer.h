#pragma once
// A server that takes connections and never answers: it listens on a free port
// of 127.0.0.1 and never accepts, so the system completes every connection and
// what the client sends is never read.

#include <QString>

namespace wx::test {

class SilentTcpServer {
public:
    SilentTcpServer();
    ~SilentTcpServer();
    SilentTcpServer(const SilentTcpServer &) = delete;
    SilentTcpServer &operator=(const SilentTcpServer &) = delete;

    bool listening() const { return m_port > 0; }
    int port() const { return m_port; }
    // "127.0.0.1/<port>:<path>", a database on this server.
    QString databaseAt(const QString &path) const;

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace wx::test
