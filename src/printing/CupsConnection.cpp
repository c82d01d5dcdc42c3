#include "src/printing/CupsConnection.h"

#include "lib/base/AppLog.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wx::core {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_exchangeLimitMs{kDefaultCupsExchangeLimitMs};

// How often a waiting exchange asks whether its time is up, in seconds.
constexpr double kTimeoutCheckSeconds = 0.25;
// How soon a connection the library opens again after a cut is cut as well.
constexpr auto kRecutInterval = std::chrono::milliseconds(100);

} // namespace

// The exchange's deadline, and a thread that cuts the connection when it passes
// while the scheduler still sends: the library asks the silence callback only
// when nothing arrives, so a byte every so often would keep it waiting for good.
class SchedulerConnection::Watch {
public:
    Watch() : m_thread([this] { run(); }) {}
    ~Watch()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Start(http_t *http)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_http = http;
            m_deadline = Clock::now() + std::chrono::milliseconds(CupsExchangeLimit());
        }
        m_changed.notify_all();
    }

    bool Expired() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return Clock::now() >= m_deadline;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (Clock::now() < m_deadline) {
                m_changed.wait_until(lock, m_deadline);
                continue;
            }
            // The library may connect again after a failed read, often under
            // the same descriptor number: whatever it holds while the exchange
            // is over its limit is cut again.
            if (const int fd = m_http ? httpGetFd(m_http) : -1; fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
            m_changed.wait_for(lock, kRecutInterval);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    http_t *m_http = nullptr;
    Clock::time_point m_deadline = Clock::now() + std::chrono::milliseconds(CupsExchangeLimit());
    bool m_stop = false;
    std::thread m_thread;
};

namespace {

// libcups asks this whenever the scheduler has been silent for a while: go on
// waiting (1) until the exchange's limit has passed (0: the exchange fails).
int waitOn(http_t *, void *connection)
{
    return static_cast<const SchedulerConnection *>(connection)->Expired() ? 0 : 1;
}

} // namespace

void SetCupsServer(const QString &address)
{
    const QByteArray server = address.toUtf8();
    cupsSetServer(address.isEmpty() ? nullptr : server.constData());
}

QString CupsServerAddress()
{
    const QString server = QString::fromUtf8(cupsServer());
    // A local socket has no port.
    return server.startsWith(u'/') ? server : server + u':' + QString::number(ippPort());
}

void SetCupsExchangeLimit(int milliseconds)
{
    g_exchangeLimitMs = milliseconds > 0 ? milliseconds : kDefaultCupsExchangeLimitMs;
}

int CupsExchangeLimit()
{
    return g_exchangeLimitMs;
}

QString SchedulerNotRunningText()
{
    return QStringLiteral("system drukowania (%1) nie działa: nie można się z nim połączyć").arg(CupsServerAddress());
}

QString SchedulerNotAnsweringText()
{
    return QStringLiteral("system drukowania (%1) nie odpowiedział w czasie %2 s")
        .arg(CupsServerAddress())
        .arg(CupsExchangeLimit() / 1000.0);
}

SchedulerConnection::SchedulerConnection() : m_watch(std::make_unique<Watch>())
{
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, CupsExchangeLimit(),
                          nullptr);
    if (!m_http) {
        LogMsg(QStringLiteral("CUPS %1: %2").arg(CupsServerAddress(), QString::fromUtf8(cupsLastErrorString())));
        return;
    }
    httpSetTimeout(m_http, kTimeoutCheckSeconds, &waitOn, this);
    StartExchange();
}

SchedulerConnection::~SchedulerConnection()
{
    // The watch goes first: it must not touch a closed connection.
    m_watch.reset();
    if (m_http)
        httpClose(m_http);
}

void SchedulerConnection::StartExchange()
{
    m_watch->Start(m_http);
}

bool SchedulerConnection::Expired() const
{
    return m_watch->Expired();
}

} // namespace wx::core
