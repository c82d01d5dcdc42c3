#include "support/SilentTcpServer.h"

#include "support/LoopbackSocket.h"

#include <sys/socket.h>
#include <unistd.h>

namespace wx::test {

SilentTcpServer::SilentTcpServer()
{
    const LoopbackSocket bound = bindLoopbackSocket();
    m_socket = bound.socket;
    if (bound.port > 0 && ::listen(m_socket, 16) == 0)
        m_port = bound.port;
}

SilentTcpServer::~SilentTcpServer()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

QString SilentTcpServer::databaseAt(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

} // namespace wx::test
