#pragma once
// What a failed request to the bank's server means, in the cashier's words
// ("Nie znaleziono serwera api.nbp.pl"); Qt's own English text goes to the log.

#include <QNetworkReply>
#include <QString>

namespace wx::nbp {

// The error of a reply from `host`, as one Polish sentence without a full stop.
QString NetworkErrorText(QNetworkReply::NetworkError error, const QString &host);

} // namespace wx::nbp
