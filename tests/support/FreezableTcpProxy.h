#pragma once
// A relay between a client and a server on 127.0.0.1 that can go silent: it
// passes bytes both ways until freeze(), then keeps the connections open and
// passes nothing, as a server does that stops answering (its machine hangs,
// its cable is pulled).

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace wx::test {

class FreezableTcpProxy {
public:
    explicit FreezableTcpProxy(int targetPort);
    ~FreezableTcpProxy();
    FreezableTcpProxy(const FreezableTcpProxy &) = delete;
    FreezableTcpProxy &operator=(const FreezableTcpProxy &) = delete;

    bool listening() const { return m_port > 0; }
    int port() const { return m_port; }
    // Returns once nothing passes any more.
    void freeze();

private:
    void run();

    int m_listener = -1;
    int m_port = 0;
    int m_targetPort;
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_frozenSeen{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace wx::test
