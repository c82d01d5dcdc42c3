/*
 * Opens a TCP socket and binds it to a port of the loopback address that the system picks.
 */
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace wx::test {

LoopbackSocket bindLoopbackSocket()
{
    LoopbackSocket bound;
    bound.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bound.socket < 0)
        return bound;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back; if either call
    // fails the socket stays open with port 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(bound.socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(bound.socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        bound.port = ntohs(address.sin_port);
    return bound;
}

} // namespace wx::test
