#pragma once
// A print scheduler that takes every connection on 127.0.0.1 and never answers
// a byte, for the lifetime of the object: what a hung CUPS looks like to a
// client. The connections are accepted on a thread of its own, so the test's
// thread may block in the client meanwhile.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class SilentScheduler {
public:
    SilentScheduler()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("the silent scheduler cannot listen");
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] {
            for (;;) {
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return; // the listener was shut down
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_connections.push_back(connection);
            }
        });
    }
    ~SilentScheduler()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        ::close(m_listener);
        for (int connection : m_connections)
            ::close(connection);
    }
    SilentScheduler(const SilentScheduler &) = delete;
    SilentScheduler &operator=(const SilentScheduler &) = delete;

    // "127.0.0.1:<port>", as SetCupsServer takes it.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // How many connections it took so far.
    int connections() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_connections.size());
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<int> m_connections;
};
