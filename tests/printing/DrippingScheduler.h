#pragma once
// A print scheduler that takes every connection on 127.0.0.1 and answers it a
// byte every 0.1 s without ever finishing the answer's header: never silent
// long enough for a silence limit, never done. Each connection is fed on a
// thread of its own until the object goes.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class DrippingScheduler {
public:
    DrippingScheduler()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("the dripping scheduler cannot listen");
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] {
            for (;;) {
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return; // the listener was shut down
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_feeders.emplace_back([this, connection] { feed(connection); });
            }
        });
    }
    ~DrippingScheduler()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        ::close(m_listener);
        for (std::thread &feeder : m_feeders)
            feeder.join();
    }
    DrippingScheduler(const DrippingScheduler &) = delete;
    DrippingScheduler &operator=(const DrippingScheduler &) = delete;

    // "127.0.0.1:<port>", as SetCupsServer takes it.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int connections() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_feeders.size());
    }

private:
    void feed(int connection)
    {
        static const char kStart[] = "HTTP/1.1 200 OK\r\nX-Drip: ";
        bool open = ::send(connection, kStart, sizeof kStart - 1, MSG_NOSIGNAL) > 0;
        while (open && !m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            open = ::send(connection, "x", 1, MSG_NOSIGNAL) == 1;
        }
        ::close(connection);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_feeders;
};
