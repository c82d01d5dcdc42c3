/*
 * A loopback TCP proxy that relays each accepted connection to the target port on a background
 * thread. The constructor binds a listener on a free port and starts the thread, and run() polls
 * the listener and both ends of every connection. The mode decides which ends are read: all of
 * them while passing; none from the client while frozen; none from the server unless passing; and
 * under Cut every connection is closed. switchTo blocks until the thread reports that it has seen
 * the new mode. SilenceWatchdog cuts the proxy when it outlives its time, and waitOutWhilePassing
 * waits on a condition only while the proxy passes.
 */
#include "support/FreezableTcpProxy.h"

#include "support/HangLimit.h"

#include <QDeadlineTimer>
#include <QThread>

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
    // Binding port 0 lets the kernel choose the port, and getsockname reads it back. If any of
    // these steps fails, no thread is started.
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
    // run() checks m_stop on each turn, and its poll waits at most 50 ms, so the join returns soon
    // after.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString FreezableTcpProxy::databaseAt(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

void FreezableTcpProxy::freeze()
{
    switchTo(Mode::Frozen);
}

void FreezableTcpProxy::freezeAnswers()
{
    switchTo(Mode::AnswersFrozen);
}

void FreezableTcpProxy::cut()
{
    switchTo(Mode::Cut);
}

void FreezableTcpProxy::switchTo(Mode mode)
{
    m_mode = mode;
    // This returns only once run() has stored the mode, which for Cut is after every connection is
    // closed. Without a thread it returns at once.
    while (m_thread.joinable() && m_modeSeen != mode)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FreezableTcpProxy::run()
{
    // The client's and the server's end of one connection, and whether each
    // has ended what it sends.
    struct Pair {
        int client;
        int server;
        bool clientEnded = false;
        bool serverEnded = false;
    };
    std::vector<Pair> pairs;
    const auto closeAll = [&pairs] {
        for (const Pair &pair : pairs) {
            ::close(pair.client);
            ::close(pair.server);
        }
        pairs.clear();
    };
    char buffer[65536];
    while (!m_stop) {
        // The mode is read once per turn, so a whole turn acts under a single mode.
        const Mode mode = m_mode;
        if (mode == Mode::Cut)
            closeAll();
        m_modeSeen = mode;
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const Pair &pair : pairs) {
            // -1: not watched, so nothing passes that way.
            watched.push_back({mode == Mode::Frozen || pair.clientEnded ? -1 : pair.client, POLLIN, 0});
            watched.push_back({mode != Mode::Passing || pair.serverEnded ? -1 : pair.server, POLLIN, 0});
        }
        // A timeout or a failed poll just starts the next turn, which picks up a stop or a new
        // mode.
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = loopback(m_targetPort);
            // A connection is added only when the client was accepted and a connection to the
            // target succeeded.
            if (client >= 0 && server >= 0
                && ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
                pairs.push_back({client, server});
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].fd < 0 || !(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Entries 1 and 2 belong to pair 0, entries 3 and 4 to pair 1, and so on. A pair
            // accepted during this turn is not in the list yet, so the indices still line up.
            Pair &pair = pairs[(i - 1) / 2];
            const bool fromClient = watched[i].fd == pair.client;
            const int to = fromClient ? pair.server : pair.client;
            // A read of 0 or an error ends that direction. The other side is half-closed with
            // shutdown and the end is marked, so that direction is not watched again.
            const ssize_t count = ::read(watched[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                for (ssize_t sent = 0; sent < count;) {
                    const ssize_t n = ::write(to, buffer + sent, size_t(count - sent));
                    if (n <= 0)
                        break;
                    sent += n;
                }
            } else {
                ::shutdown(to, SHUT_WR);
                (fromClient ? pair.clientEnded : pair.serverEnded) = true;
            }
        }
    }
    closeAll();
}

// The thread waits ms milliseconds for m_stop. If the destructor sets it first, the thread
// returns; otherwise it records that it cut and then cuts the proxy.
SilenceWatchdog::SilenceWatchdog(FreezableTcpProxy &proxy, int ms)
    : m_thread([this, &proxy, ms] {
          std::unique_lock lock(m_mutex);
          if (m_stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; }))
              return;
          m_cut = true;
          proxy.cut();
      })
{
}

SilenceWatchdog::~SilenceWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The notify comes after the lock is released, so the woken thread can take the mutex at once.
    m_stopped.notify_all();
    m_thread.join();
}

// Returns false at once when the proxy is not passing. Otherwise it polls finished every 10 ms for
// up to kHangLimitMs and returns true even when that time runs out.
bool waitOutWhilePassing(const FreezableTcpProxy &proxy, const std::function<bool()> &finished)
{
    if (!proxy.passing())
        return false;
    const QDeadlineTimer patience(kHangLimitMs);
    while (!finished() && !patience.hasExpired())
        QThread::msleep(10);
    return true;
}

} // namespace wx::test
