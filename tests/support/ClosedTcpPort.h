#pragma once
// A port of 127.0.0.1 that nothing listens on, as a database server's port is
// while its computer is off or its service stopped: a connection to it is
// refused at once. The port is held bound, never listening, for the object's
// life, so no other program takes it meanwhile.

#include <QString>

namespace wx::test {

class ClosedTcpPort {
public:
    ClosedTcpPort();
    ~ClosedTcpPort();
    ClosedTcpPort(const ClosedTcpPort &) = delete;
    ClosedTcpPort &operator=(const ClosedTcpPort &) = delete;

    bool found() const { return m_port > 0; }
    int port() const { return m_port; }
    // "127.0.0.1/<port>", the server as a connect string names it.
    QString server() const;
    // "127.0.0.1/<port>:<path>", a database on that server.
    QString databaseAt(const QString &path) const;

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace wx::test
