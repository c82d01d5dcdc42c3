#pragma once
// The listener for rate-change notifications: a UDP socket in the main thread.
// A datagram from an allowed sender whose bytes are exactly "RATE_REFRESH" runs
// the rate-refresh handler and is logged as "RATE_REFRESH received"; any other
// text from an allowed sender is only logged, as "UDP received " and the text
// cut to 200 characters with control characters replaced. Datagrams of other
// senders are dropped unread. Nothing is ever sent back.
//
// A turn of the event loop reads at most kDatagramsPerTurn datagrams, so a flood
// never holds the window thread; the notifications of one turn run the refresh
// once. A turn that leaves datagrams waiting starts a flood: it is logged once,
// as "UDP: zalew datagramów", and the datagrams are not logged one by one until
// none has come for kFloodQuietMs.

#include "src/core/connection/UdpListenerOptions.h"

#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

namespace wx::core {

class UdpFxListener : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultPort = 12345;
    static constexpr int kLoggedTextLength = 200;
    static constexpr int kDatagramsPerTurn = 32;
    static constexpr int kFloodQuietMs = 1000;

    explicit UdpFxListener(UdpListenerOptions options = {}, QObject *parent = nullptr);

    // Takes the port (0: any free one), then starts or stops listening. A port or
    // address that cannot be bound is logged; the listener then stays stopped.
    void SetupListener(int port, bool active);
    bool IsActive() const { return m_socket.state() == QAbstractSocket::BoundState; }
    int Port() const { return m_port; }
    // The port actually listened on; 0 while stopped.
    int BoundPort() const { return IsActive() ? m_socket.localPort() : 0; }
    const UdpListenerOptions &Options() const { return m_options; }
    // Datagrams read so far, from any sender.
    qint64 ReceivedCount() const { return m_received; }
    bool InFlood() const { return m_flooded; }

    // What a "RATE_REFRESH" notification runs (the HTML rate file's regeneration).
    void SetRateRefreshHandler(std::function<void()> handler) { m_rateRefresh = std::move(handler); }

    // The datagram as the log shows it: code page 1250 text, control characters
    // as "?", at most 200 characters.
    static QString LoggedText(const QByteArray &datagram);

private:
    void readPendingDatagrams();

    UdpListenerOptions m_options;
    QUdpSocket m_socket;
    int m_port = kDefaultPort;
    std::function<void()> m_rateRefresh;
    qint64 m_received = 0;
    bool m_flooded = false;
    QTimer m_nextTurn;   // reads on when a turn left datagrams waiting
    QTimer m_floodQuiet; // ends a flood once no datagram came for a while
};

} // namespace wx::core
