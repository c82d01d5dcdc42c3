/*
 * Fetches one JSON answer of the bank's table API for a kind and an optional period, bounded in
 * time and in size. Fetch builds the address, takes whichever ends first of the run's deadline and
 * a fresh per-table limit, and runs a local event loop until the reply finishes. A single-shot
 * timer and the size checks in the readyRead and downloadProgress handlers abort the reply and
 * record why in `cut`. After the loop those reasons become Polish failures in a fixed order. A 404
 * gives an answer without a body.
 */
#include "src/nbp/NbpFetcher.h"

#include "src/nbp/NetworkErrorText.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace wx::nbp {

namespace {

constexpr qint64 kReadAheadBytes = 64 * 1024;

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString seconds(qint64 milliseconds)
{
    // 30000 gives "30" and 1500 gives "1.5".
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
    // A trailing slash is added if missing, so the API path joins directly after the base.
    if (!m_baseAddress.endsWith(QLatin1Char('/')))
        m_baseAddress += QLatin1Char('/');
}

QString NbpFetcher::Address(const QString &kind, const std::optional<DatePeriod> &period) const
{
    // Kind A with a period gives "exchangerates/tables/A/<from>/<to>/?format=json" after the base;
    // without a period the two dates are left out.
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
    // With the run's time already spent, no request is sent.
    if (runDeadline.hasExpired())
        runTooLong(address);
    const QDeadlineTimer tableDeadline(m_timeoutMs);
    // Absolute deadlines are compared. A Forever run deadline is never earlier, so the table's
    // limit applies; with 5 s left in the run and a 30 s table limit, the run's deadline is used.
    const bool runEndsFirst = runDeadline.deadlineNSecs() < tableDeadline.deadlineNSecs();
    const QDeadlineTimer deadline = runEndsFirst ? runDeadline : tableDeadline;

    const QUrl url(address);
    QNetworkRequest request{url};
    request.setRawHeader("Accept", "application/json");
    // The silence limit ends a dead connection early; the deadline below ends
    // any answer, however it arrives.
    request.setTransferTimeout(m_timeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    // The network side reads ahead no more than this, so an answer is held in
    // memory only as far as it is taken below.
    reply->setReadBufferSize(kReadAheadBytes);

    enum class Cut { None, Deadline, TooLarge } cut = Cut::None;
    QByteArray body;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply.get(), [&] {
        cut = Cut::Deadline;
        reply->abort();
    });
    // Announced or received: an answer too large is cut off while it arrives,
    // with or without a stated length.
    const auto cutWhenTooLarge = [&](qint64 size) {
        // Only the first reason to cut counts, and the reply is aborted once.
        if (cut == Cut::None && size > kMaxAnswerBytes) {
            cut = Cut::TooLarge;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64, qint64 total) { cutWhenTooLarge(total); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (cut != Cut::None)
            return;
        // At most one byte past the limit is taken, enough to prove the answer too large. Data
        // still waiting counts toward the size.
        body += reply->read(kMaxAnswerBytes + 1 - body.size());
        cutWhenTooLarge(body.size() + reply->bytesAvailable());
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A negative remaining time is clamped to 0, so the timer fires on the loop's first turn.
    limit.start(int(qMax<qint64>(0, deadline.remainingTime())));
    // A reply already finished will not emit finished again, so the loop is skipped.
    if (!reply->isFinished())
        loop.exec();
    limit.stop();
    // Data left after the last readyRead is taken unless the reply was cut.
    if (cut == Cut::None)
        body += reply->read(kMaxAnswerBytes + 1 - body.size());

    // Size is judged first, so an oversized answer is reported as such even if the deadline also
    // passed.
    if (cut == Cut::TooLarge || body.size() > kMaxAnswerBytes)
        tooLarge(address);
    // A cut at the run's deadline is told as the whole run being too long, not as a slow table.
    if (cut == Cut::Deadline && runEndsFirst)
        runTooLong(address);
    // The silence limit set on the request ends the reply with one of these errors, so it is told
    // as no answer within the per-table time.
    if (cut == Cut::Deadline || reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError)
        fail(QStringLiteral("Serwer NBP nie odpowiedział w czasie %1 s (%2).").arg(seconds(m_timeoutMs), address));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The bank's 404 means no table for the request: an empty FetchAnswer, not a failure.
    if (status == 404)
        return {};
    // A status of 0 means there was no HTTP answer, which is left to the error check below.
    if (status != 0 && status != 200)
        fail(QStringLiteral("Serwer NBP odpowiedział kodem %1 (%2).").arg(status).arg(address));
    if (reply->error() != QNetworkReply::NoError) {
        // The technical text goes to the log; the cashier sees NetworkErrorText's Polish wording.
        qWarning().noquote() << "nbp-downloader:" << address << reply->errorString();
        fail(QStringLiteral("%1 (%2).").arg(NetworkErrorText(reply->error(), url.host()), address));
    }
    return {body};
}

} // namespace wx::nbp
