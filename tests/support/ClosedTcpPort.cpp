#include "support/ClosedTcpPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wx::test {

ClosedTcpPort::ClosedTcpPort()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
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
