#pragma once
// Connections of the program's own to the print scheduler (CUPS). Every
// exchange on one (connecting, each request and its answer, each write) has a
// time limit as a whole: a scheduler that takes the connection and never
// answers, or one that answers a byte now and then and never finishes, costs
// the window thread at most that long. The library's own default connection has
// no such limit, so nothing of the program asks the scheduler through it.

#include <QDeadlineTimer>
#include <QString>

#include <memory>

typedef struct _http_s http_t;

namespace wx::core {

// Where the connections of this thread go ("host:port"); empty: CUPS's own
// choice (the CUPS_SERVER environment variable, then the client settings).
void SetCupsServer(const QString &address);
// The scheduler the connections of this thread go to, as "host:port".
QString CupsServerAddress();

// The longest one exchange with the scheduler may take, in milliseconds
// (kDefaultCupsExchangeLimitMs until set; for all threads).
inline constexpr int kDefaultCupsExchangeLimitMs = 15000;
void SetCupsExchangeLimit(int milliseconds);
int CupsExchangeLimit();

// What the user reads when the scheduler could not be reached at all, and
// when it did not finish an exchange within the limit.
QString SchedulerNotRunningText();
QString SchedulerNotAnsweringText();

// One connection to the scheduler. The limit of an exchange starts with
// StartExchange (the connect is the first exchange); once it has passed, a wait
// for a silent scheduler gives up and a connection still receiving is cut, so
// the library's call fails.
class SchedulerConnection {
public:
    // Connects within one exchange's limit; Http() is null when that failed
    // (cupsLastErrorString() says why).
    SchedulerConnection();
    ~SchedulerConnection();
    SchedulerConnection(const SchedulerConnection &) = delete;
    SchedulerConnection &operator=(const SchedulerConnection &) = delete;

    http_t *Http() const { return m_http; }
    void StartExchange();
    // Whether the exchange under way has run past its limit.
    bool Expired() const;

private:
    class Watch;

    http_t *m_http = nullptr;
    std::unique_ptr<Watch> m_watch;
};

} // namespace wx::core
