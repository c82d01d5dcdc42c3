/*
 * Holds a loopback socket bound for the object's life and builds connect strings naming its port.
 * The destructor closes the socket, and only then is the port free again.
 */
#include "support/ClosedTcpPort.h"

#include "support/LoopbackSocket.h"

#include <unistd.h>

namespace wx::test {

ClosedTcpPort::ClosedTcpPort()
{
    const LoopbackSocket bound = bindLoopbackSocket();
    m_socket = bound.socket;
    m_port = bound.port;
}

ClosedTcpPort::~ClosedTcpPort()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

QString ClosedTcpPort::server() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString ClosedTcpPort::databaseAt(const QString &path) const
{
    return server() + QLatin1Char(':') + path;
}

} // namespace wx::test
