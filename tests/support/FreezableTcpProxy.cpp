#include "support/FreezableTcpProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace wx::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    return address;
}

} // namespace

FreezableTcpProxy::FreezableTcpProxy(int targetPort) : m_targetPort(targetPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

FreezableTcpProxy::~FreezableTcpProxy()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void FreezableTcpProxy::freeze()
{
    m_frozen = true;
    while (m_thread.joinable() && !m_frozenSeen)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FreezableTcpProxy::run()
{
    // Pairs of sockets: the client's and the server's end of one connection.
    std::vector<std::pair<int, int>> pairs;
    char buffer[65536];
    while (!m_stop) {
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        if (m_frozen)
            m_frozenSeen = true;
        else
            for (const auto &[client, server] : pairs) {
                watched.push_back({client, POLLIN, 0});
                watched.push_back({server, POLLIN, 0});
            }
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = loopback(m_targetPort);
            if (client >= 0 && server >= 0
                && ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
                pairs.emplace_back(client, server);
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const auto &pair = pairs[(i - 1) / 2];
            const int from = watched[i].fd;
            const int to = from == pair.first ? pair.second : pair.first;
            const ssize_t count = ::read(from, buffer, sizeof buffer);
            if (count > 0)
                for (ssize_t sent = 0; sent < count;) {
                    const ssize_t n = ::write(to, buffer + sent, size_t(count - sent));
                    if (n <= 0)
                        break;
                    sent += n;
                }
            else
                ::shutdown(to, SHUT_WR);
        }
    }
    for (const auto &[client, server] : pairs) {
        ::close(client);
        ::close(server);
    }
}

} // namespace wx::test
