/*
 * Drives readPendingDatagrams both from the socket's readyRead and from a zero-interval
 * single-shot timer, each through connectGuarded. Each turn reads one batch, restarts the timer
 * when datagrams are left waiting, and tracks flood state, which the quiet timer clears. Accepted
 * datagrams are logged unless in a flood, and an exact notification runs the refresh handler once
 * per turn.
 */
#include "src/core/connection/UdpFxListener.h"

#include "lib/base/AppLog.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/ExceptionGuard.h"

#include <QNetworkDatagram>

namespace wx::core {

namespace {

const QByteArray kRateRefresh = QByteArrayLiteral("RATE_REFRESH");

} // namespace

UdpFxListener::UdpFxListener(UdpListenerOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    connectGuarded(&m_socket, &QUdpSocket::readyRead, this, &UdpFxListener::readPendingDatagrams,
                   QStringLiteral("udpFxListener"));
    // A 0 ms single-shot timer queues the next batch behind the other waiting events instead of
    // looping here.
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connectGuarded(&m_nextTurn, &QTimer::timeout, this, &UdpFxListener::readPendingDatagrams,
                   QStringLiteral("udpFxListener"));
    m_floodQuiet.setSingleShot(true);
    m_floodQuiet.setInterval(kFloodQuietMs);
    // A flood ends only when this timer runs out; every turn that read something restarts it.
    connect(&m_floodQuiet, &QTimer::timeout, this, [this] { m_flooded = false; });
}

void UdpFxListener::SetupListener(int port, bool active)
{
    // samePlace is taken before m_port is overwritten. For example, a request for 5000 while
    // already bound to 5000 keeps the socket as it is, and a request to stop still records 5000 as
    // the port.
    const bool samePlace = IsActive() && port == m_port;
    m_port = port;
    if (!active) {
        m_socket.close();
        return;
    }
    if (samePlace)
        return;
    m_socket.close();
    // Out-of-range ports are refused before the quint16 cast, which would otherwise wrap 70000 to
    // 4464.
    if (port < 0 || port > 65535 || !m_socket.bind(m_options.bindAddress, quint16(port))) {
        LogMsg(QStringLiteral("UDP: nie można nasłuchiwać na %1:%2 (%3)")
                   .arg(m_options.bindAddress.toString())
                   .arg(port)
                   .arg(m_socket.errorString()));
        m_socket.close();
    }
}

QString UdpFxListener::LoggedText(const QByteArray &datagram)
{
    // The bytes are cut before decoding; code page 1250 has one character per byte, so 200 bytes
    // give at most 200 characters.
    QString text = fromCp1250(datagram.left(kLoggedTextLength)).left(kLoggedTextLength);
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

void UdpFxListener::readPendingDatagrams()
{
    QList<QByteArray> accepted;
    int read = 0;
    for (; read < kDatagramsPerTurn && m_socket.hasPendingDatagrams(); ++read) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (datagram.isValid() && m_options.isAllowed(datagram.senderAddress()))
            accepted << datagram.data();
    }
    // The count includes datagrams that were invalid or came from senders not allowed.
    m_received += read;
    const bool moreWaiting = m_socket.hasPendingDatagrams();
    if (moreWaiting)
        m_nextTurn.start();
    if (moreWaiting && !m_flooded) {
        m_flooded = true;
        LogMsg(QStringLiteral("UDP: zalew datagramów, kolejne nie są zapisywane w logu pojedynczo"));
    }
    if (m_flooded && read > 0)
        m_floodQuiet.start();

    bool refresh = false;
    for (const QByteArray &data : accepted) {
        // The comparison is byte for byte, so "RATE_REFRESH" with a trailing newline is only
        // logged.
        const bool notification = data == kRateRefresh;
        refresh = refresh || notification;
        if (!m_flooded)
            LogMsg(notification ? QStringLiteral("RATE_REFRESH received")
                                : QStringLiteral("UDP received ") + LoggedText(data));
    }
    // A failing refresh is logged by the guard; the datagrams behind it are still read.
    if (refresh && m_rateRefresh)
        guardedCall(this, QStringLiteral("RegenerateRatesHtml"), m_rateRefresh);
}

} // namespace wx::core
