#pragma once
// A stand-in print scheduler on a free port of 127.0.0.1: it takes every
// connection and hands it to a serve function on a thread of its own, so the
// test's thread may block in the client meanwhile. The serve function owns the
// connection and returns once stopping() is true or the client has gone.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class LoopbackScheduler {
public:
    using Serve = std::function<void(int connection, const std::atomic<bool> &stopping)>;

    explicit LoopbackScheduler(Serve serve) : m_serve(std::move(serve))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("the stand-in scheduler cannot listen");
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] {
            for (;;) {
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return; // the listener was shut down
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_servers.emplace_back([this, connection] {
                    m_serve(connection, m_stopping);
                    ::close(connection);
                });
            }
        });
    }
    ~LoopbackScheduler()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        ::close(m_listener);
        for (std::thread &server : m_servers)
            server.join();
    }
    LoopbackScheduler(const LoopbackScheduler &) = delete;
    LoopbackScheduler &operator=(const LoopbackScheduler &) = delete;

    // "127.0.0.1:<port>", as SetCupsServer takes it.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // How many connections it took so far.
    int connections() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_servers.size());
    }

private:
    Serve m_serve;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_servers;
};
