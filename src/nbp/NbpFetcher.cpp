#include "src/nbp/NbpFetcher.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace wx::nbp {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString seconds(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000.0);
}

[[noreturn]] void runTooLong(const QString &address)
{
    fail(QStringLiteral("Przekroczono łączny czas pobierania tabel NBP (%1).").arg(address));
}

[[noreturn]] void tooLarge(const QString &address)
{
    fail(QStringLiteral("Odpowiedź serwera NBP jest zbyt duża (ponad %1 kB): %2").arg(kMaxAnswerBytes / 1024).arg(address));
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

FetchAnswer NbpFetcher::Fetch(const QString &kind, const std::optional<DatePeriod> &period,
                              const QDeadlineTimer &runDeadline)
{
    const QString address = Address(kind, period);
    if (runDeadline.hasExpired())
        runTooLong(address);
    const QDeadlineTimer tableDeadline(m_timeoutMs);
    const bool runEndsFirst = runDeadline.deadlineNSecs() < tableDeadline.deadlineNSecs();
    const QDeadlineTimer deadline = runEndsFirst ? runDeadline : tableDeadline;

    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Accept", "application/json");
    // The silence limit ends a dead connection early; the deadline below ends
    // any answer, however it arrives.
    request.setTransferTimeout(m_timeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));

    enum class Cut { None, Deadline, TooLarge } cut = Cut::None;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply.get(), [&] {
        cut = Cut::Deadline;
        reply->abort();
    });
    // Announced or received: an answer too large is cut off before it is read whole.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received, qint64 total) {
        if (cut == Cut::None && (received > kMaxAnswerBytes || total > kMaxAnswerBytes)) {
            cut = Cut::TooLarge;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(int(qMax<qint64>(0, deadline.remainingTime())));
    if (!reply->isFinished())
        loop.exec();
    limit.stop();

    if (cut == Cut::TooLarge)
        tooLarge(address);
    if (cut == Cut::Deadline && runEndsFirst)
        runTooLong(address);
    if (cut == Cut::Deadline || reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError)
        fail(QStringLiteral("Serwer NBP nie odpowiedział w czasie %1 s (%2).").arg(seconds(m_timeoutMs), address));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 404)
        return {};
    if (reply->error() != QNetworkReply::NoError)
        fail(QStringLiteral("Błąd połączenia z serwerem NBP (%1): %2").arg(address, reply->errorString()));
    if (status != 200)
        fail(QStringLiteral("Serwer NBP odpowiedział kodem %1 (%2).").arg(status).arg(address));
    const QByteArray body = reply->readAll();
    if (body.size() > kMaxAnswerBytes)
        tooLarge(address);
    return {body};
}

} // namespace wx::nbp
