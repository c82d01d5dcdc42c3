#include "src/core/UdpFxListener.h"

#include "lib/AppLog.h"
#include "lib/CodePage1250.h"
#include "lib/ExceptionGuard.h"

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
}

void UdpFxListener::SetupListener(int port, bool active)
{
    const bool samePlace = IsActive() && port == m_port;
    m_port = port;
    if (!active) {
        m_socket.close();
        return;
    }
    if (samePlace)
        return;
    m_socket.close();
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
    QString text = fromCp1250(datagram.left(kLoggedTextLength)).left(kLoggedTextLength);
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

void UdpFxListener::readPendingDatagrams()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (!datagram.isValid() || !m_options.isAllowed(datagram.senderAddress()))
            continue;
        handleDatagram(datagram.data());
    }
}

void UdpFxListener::handleDatagram(const QByteArray &data)
{
    if (data == kRateRefresh) {
        // A failing refresh is logged by the guard; the notification is logged anyway
        // and the datagrams behind it are still read.
        if (m_rateRefresh)
            guardedCall(this, QStringLiteral("RegenerateRatesHtml"), m_rateRefresh);
        LogMsg(QStringLiteral("RATE_REFRESH received"));
    } else {
        LogMsg(QStringLiteral("UDP received ") + LoggedText(data));
    }
}

} // namespace wx::core
