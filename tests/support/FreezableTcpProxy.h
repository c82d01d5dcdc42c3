#pragma once
// A relay between a client and a server on 127.0.0.1 that can go silent: it
// passes bytes both ways until freeze(), then keeps the connections open and
// passes nothing, as a server does that stops answering (its machine hangs,
// its cable is pulled). freezeAnswers() stops only the server's answers: what
// the client sends still reaches the server, as when the way back fails or
// the server stops answering after it took the request. cut() closes every
// connection at both ends, and each one made later, as a server that is killed.

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace wx::test {

class FreezableTcpProxy {
public:
    explicit FreezableTcpProxy(int targetPort);
    // Closes every connection: the server sees its clients go.
    ~FreezableTcpProxy();
    FreezableTcpProxy(const FreezableTcpProxy &) = delete;
    FreezableTcpProxy &operator=(const FreezableTcpProxy &) = delete;

    bool listening() const { return m_port > 0; }
    int port() const { return m_port; }
    // "127.0.0.1/<port>:<path>": the database at `path` reached through the relay.
    QString databaseAt(const QString &path) const;
    // Whether the relay still passes everything both ways.
    bool passing() const { return m_mode == Mode::Passing; }
    // Each returns once the relay works so.
    void freeze();
    void freezeAnswers();
    void cut();

private:
    enum class Mode { Passing, AnswersFrozen, Frozen, Cut };
    void switchTo(Mode mode);
    void run();

    int m_listener = -1;
    int m_port = 0;
    int m_targetPort;
    std::atomic<Mode> m_mode{Mode::Passing};
    std::atomic<Mode> m_modeSeen{Mode::Passing};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Cuts the relay's connections when the test's call has not ended within
// `ms` of the watchdog's start: a call that waits past the waiting handler
// then ends instead of hanging the run, and cut() tells it.
class SilenceWatchdog {
public:
    SilenceWatchdog(FreezableTcpProxy &proxy, int ms);
    // Stops watching.
    ~SilenceWatchdog();
    SilenceWatchdog(const SilenceWatchdog &) = delete;
    SilenceWatchdog &operator=(const SilenceWatchdog &) = delete;

    bool cut() const { return m_cut; }

private:
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::atomic<bool> m_cut{false};
    std::thread m_thread;
};

// For a waiting handler: while the relay still passes everything, a call that
// waits is only slow (a busy machine), so it is waited out until `finished()`
// and true comes back; false once the relay is silent or cut.
bool waitOutWhilePassing(const FreezableTcpProxy &proxy, const std::function<bool()> &finished);

} // namespace wx::test
