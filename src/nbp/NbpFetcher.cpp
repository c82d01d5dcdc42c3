#include "src/nbp/NbpFetcher.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace wx::nbp {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

NbpFetcher::NbpFetcher(QString baseAddress, int timeoutMs) : m_baseAddress(std::move(baseAddress)), m_timeoutMs(timeoutMs)
{
    if (!m_baseAddress.endsWith(QLatin1Char('/')))
        m_baseAddress += QLatin1Char('/');
}

QString NbpFetcher::Address(const QString &kind, const std::optional<DatePeriod> &period) const
{
    QString address = m_baseAddress + QStringLiteral("exchangerates/tables/") + kind + QLatin1Char('/');
    if (period)
        address += period->from.toString(Qt::ISODate) + QLatin1Char('/') + period->to.toString(Qt::ISODate)
                   + QLatin1Char('/');
    return address + QStringLiteral("?format=json");
}

FetchAnswer NbpFetcher::Fetch(const QString &kind, const std::optional<DatePeriod> &period)
{
    const QString address = Address(kind, period);
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(m_timeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 404)
        return {};
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        fail(QStringLiteral("Serwer NBP nie odpowiedział w czasie %1 s (%2).").arg(m_timeoutMs / 1000.0).arg(address));
    if (reply->error() != QNetworkReply::NoError)
        fail(QStringLiteral("Błąd połączenia z serwerem NBP (%1): %2").arg(address, reply->errorString()));
    if (status != 200)
        fail(QStringLiteral("Serwer NBP odpowiedział kodem %1 (%2).").arg(status).arg(address));
    return {reply->readAll()};
}

} // namespace wx::nbp
