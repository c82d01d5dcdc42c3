#pragma once
// Asks the bank's web API for the tables of one kind: the current table, or the
// tables of a period (at most 93 days), as JSON. Every answer has an end: it
// must arrive whole within the table's time limit (a server that trickles its
// answer is cut off as surely as a silent one) and before the run's deadline,
// and it may not be larger than kMaxAnswerBytes: one that grows beyond is cut
// off while it arrives, whether its length was stated or not. A failed request
// is told in Polish; Qt's own text goes to the standard error, which the
// program logs.

#include "src/nbp/NbpPeriodSplit.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QString>

#include <optional>

namespace wx::nbp {

// A table is a few kilobytes, 93 days of table A some hundred: an answer far
// beyond that is not the bank's.
inline constexpr qint64 kMaxAnswerBytes = 2 * 1024 * 1024;

struct FetchAnswer {
    // Set when the bank answered with tables; empty for "404 Not Found", which
    // is how it says that no table was published in the period.
    std::optional<QByteArray> body;
};

class NbpFetcher {
public:
    // `baseAddress` is the API's root (".../api/"); `timeoutMs` the longest one
    // answer may take.
    NbpFetcher(QString baseAddress, int timeoutMs);

    // std::runtime_error with a Polish text when the server cannot be reached,
    // does not answer whole in time (the table's limit or `runDeadline`,
    // whichever comes first), answers with too much or with an error other
    // than 404.
    FetchAnswer Fetch(const QString &kind, const std::optional<DatePeriod> &period,
                      const QDeadlineTimer &runDeadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // The address asked for the kind and period.
    QString Address(const QString &kind, const std::optional<DatePeriod> &period) const;

private:
    QString m_baseAddress;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
};

} // namespace wx::nbp
