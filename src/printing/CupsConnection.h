#pragma once
// Connections of the program's own to the print scheduler (CUPS). Every wait on
// one (connecting, each request and its answer, each write) has a time limit:
// a scheduler that takes the connection and never answers costs the window
// thread at most that long. The library's own default connection has no such
// limit, so nothing of the program asks the scheduler through it.

#include <QDeadlineTimer>
#include <QString>

typedef struct _http_s http_t;

namespace wx::core {

// Where the connections of this thread go ("host:port"); empty: CUPS's own
// choice (the CUPS_SERVER environment variable, then the client settings).
void SetCupsServer(const QString &address);

// The longest one exchange with the scheduler may take, in milliseconds
// (kDefaultCupsExchangeLimitMs until set; for all threads).
inline constexpr int kDefaultCupsExchangeLimitMs = 15000;
void SetCupsExchangeLimit(int milliseconds);
int CupsExchangeLimit();

// A connection to the scheduler, or null when none could be made within the
// limit (cupsLastErrorString() says why). Every wait on it gives up once
// `deadline` has expired; the deadline is set to one exchange's limit here,
// and the caller starts it again before each further exchange. The deadline
// must outlive the connection, which keeps a pointer to it. Closed with
// httpClose.
http_t *ConnectToScheduler(QDeadlineTimer &deadline);

} // namespace wx::core
