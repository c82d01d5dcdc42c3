#pragma once
// Asks the bank's web API for the tables of one kind: the current table, or the
// tables of a period (at most 93 days), as JSON. Waits for the answer with a
// limit on silence, so a server that stops answering ends the request.

#include "src/nbp/NbpPeriodSplit.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>

#include <optional>

namespace wx::nbp {

struct FetchAnswer {
    // Set when the bank answered with tables; empty for "404 Not Found", which
    // is how it says that no table was published in the period.
    std::optional<QByteArray> body;
};

class NbpFetcher {
public:
    // `baseAddress` is the API's root (".../api/"); `timeoutMs` the longest
    // silence of the server.
    NbpFetcher(QString baseAddress, int timeoutMs);

    // std::runtime_error with a Polish text when the server cannot be reached,
    // does not answer in time or answers with an error other than 404.
    FetchAnswer Fetch(const QString &kind, const std::optional<DatePeriod> &period);

    // The address asked for the kind and period.
    QString Address(const QString &kind, const std::optional<DatePeriod> &period) const;

private:
    QString m_baseAddress;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
};

} // namespace wx::nbp
