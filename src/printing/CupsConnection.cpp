#include "src/printing/CupsConnection.h"

#include <cups/cups.h>

#include <atomic>

namespace wx::core {

namespace {

std::atomic<int> g_exchangeLimitMs{kDefaultCupsExchangeLimitMs};

// How often a waiting exchange asks whether its time is up, in seconds.
constexpr double kTimeoutCheckSeconds = 0.25;

// libcups asks this whenever the scheduler has been silent for a while: go on
// waiting (1) until the exchange's limit has passed (0: the exchange fails).
int waitOn(http_t *, void *deadline)
{
    return static_cast<QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1;
}

} // namespace

void SetCupsServer(const QString &address)
{
    const QByteArray server = address.toUtf8();
    cupsSetServer(address.isEmpty() ? nullptr : server.constData());
}

void SetCupsExchangeLimit(int milliseconds)
{
    g_exchangeLimitMs = milliseconds > 0 ? milliseconds : kDefaultCupsExchangeLimitMs;
}

int CupsExchangeLimit()
{
    return g_exchangeLimitMs;
}

http_t *ConnectToScheduler(QDeadlineTimer &deadline)
{
    deadline.setRemainingTime(CupsExchangeLimit());
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                CupsExchangeLimit(), nullptr);
    if (http)
        httpSetTimeout(http, kTimeoutCheckSeconds, &waitOn, &deadline);
    return http;
}

} // namespace wx::core
