#include "src/core/connection/UdpFxListener.h"

#include "support/HangLimit.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

using namespace wx::core;

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

// Delivers events until the condition holds or the hang limit has passed.
bool waitUntil(const std::function<bool()> &condition)
{
    // The condition is checked before each slice of at most 20 ms of event processing. It is
    // checked once more at the end, so the result reflects the state when the limit ran out rather
    // than the loop's last check.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < wx::test::kHangLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class UdpFxListenerTest : public ::testing::Test {
protected:
    // Listens on a free port of 127.0.0.1, believing the given senders.
    void start(const QString &allowedSenders = QStringLiteral("127.0.0.1"))
    {
        // An empty bind text means the listener binds to loopback, as the options test below
        // shows.
        listener = std::make_unique<UdpFxListener>(UdpListenerOptions::fromText(QString(), allowedSenders));
        listener->SetRateRefreshHandler([this] { ++refreshes; });
        // Port 0 lets the system choose a free port, and BoundPort reports the one it took.
        listener->SetupListener(0, true);
        ASSERT_TRUE(listener->IsActive());
    }

    // Sends from the given local address; false when this machine cannot send from it.
    bool send(const QByteArray &data, const QHostAddress &from = kLoopback)
    {
        QUdpSocket sender;
        // Binding fixes the source address that the listener checks against its allowed senders.
        // The bind fails when the address is not configured on this machine.
        if (!sender.bind(from, 0))
            return false;
        return sender.writeDatagram(data, kLoopback, quint16(listener->BoundPort())) == data.size();
    }

    // QStringList::contains matches whole entries, so the text must be a complete log line.
    bool logged(const QString &text) { return waitUntil([&] { return appLog.texts().contains(text); }); }

    TemporaryAppLog appLog;
    std::unique_ptr<UdpFxListener> listener;
    int refreshes = 0;
};

TEST_F(UdpFxListenerTest, ExactNotificationRunsTheRefresh)
{
    start();
    ASSERT_TRUE(send("RATE_REFRESH"));
    ASSERT_TRUE(logged("RATE_REFRESH received"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(UdpFxListenerTest, AnyOtherTextIsOnlyLogged)
{
    start();
    // Control characters become '?' in the log, so the CR LF of the datagram shows here as two
    // '?'.
    const QString forged = QStringLiteral("x??26-01-01 00:00:00 000 255 > RATE_REFRESH received");
    struct Case {
        QByteArray datagram;
        QString logged;
    };
    const Case cases[] = {
        {"rate_refresh", QStringLiteral("UDP received rate_refresh")},
        {"RATE_REFRESH\n", QStringLiteral("UDP received RATE_REFRESH?")},
        {" RATE_REFRESH", QStringLiteral("UDP received  RATE_REFRESH")},
        // A long text with a forged log line inside reaches the log as one cut line.
        {"x\r\n26-01-01 00:00:00 000 255 > RATE_REFRESH received" + QByteArray(300, 'y'),
         QStringLiteral("UDP received ") + forged + QString(200 - forged.size(), QLatin1Char('y'))},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(send(c.datagram));
        ASSERT_TRUE(logged(c.logged)) << qPrintable(appLog.texts().join('\n'));
    }
    EXPECT_EQ(refreshes, 0);
    // No entry is exactly the notification line, so the forged text stayed inside its own cut
    // line.
    EXPECT_FALSE(appLog.texts().contains(QStringLiteral("RATE_REFRESH received")));
}

TEST_F(UdpFxListenerTest, SendersNotAllowedAreIgnored)
{
    // Only 127.0.0.2 is believed: what 127.0.0.1 sends is dropped unread.
    start(QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(send("RATE_REFRESH"));
    ASSERT_TRUE(send("from a stranger"));
    if (!send("marker", QHostAddress(QStringLiteral("127.0.0.2"))))
        GTEST_SKIP() << "this machine cannot send from 127.0.0.2";
    // Datagrams on loopback arrive in order: once the marker is logged the others were read.
    ASSERT_TRUE(logged("UDP received marker"));
    EXPECT_EQ(refreshes, 0);
    // The two datagrams that were dropped left no log line at all.
    EXPECT_EQ(appLog.texts(), QStringList{QStringLiteral("UDP received marker")});
}

TEST_F(UdpFxListenerTest, StoppingReleasesThePortAndStartingAgainTakesIt)
{
    start();
    const int port = listener->BoundPort();
    // Passing false stops the listener, but the configured port is kept.
    listener->SetupListener(port, false);
    EXPECT_FALSE(listener->IsActive());
    EXPECT_EQ(listener->Port(), port);
    {
        // The bind succeeds only if the listener released the port. `other` is closed at the end
        // of this block, before the restart.
        QUdpSocket other; // the port is free again
        ASSERT_TRUE(other.bind(kLoopback, quint16(port)));
    }
    listener->SetupListener(port, true);
    ASSERT_EQ(listener->BoundPort(), port);
    ASSERT_TRUE(send("RATE_REFRESH"));
    ASSERT_TRUE(logged("RATE_REFRESH received"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(UdpFxListenerTest, AFloodIsReadInBoundedTurnsAndLoggedOnce)
{
    start();
    // kFlood is four turns' worth of datagrams, and every odd-numbered one is a notification.
    constexpr int kPerTurn = UdpFxListener::kDatagramsPerTurn;
    constexpr int kFlood = 4 * kPerTurn;
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(kLoopback, 0));
    for (int i = 0; i < kFlood; ++i)
        sender.writeDatagram(i % 2 ? QByteArray("RATE_REFRESH") : "flood " + QByteArray::number(i), kLoopback,
                             quint16(listener->BoundPort()));

    // How many datagrams were read by each turn of the event loop.
    QList<qint64> readByTurn{listener->ReceivedCount()};
    QTimer eachTurn;
    // A zero-interval timer fires once per pass of the event loop and records the running total of
    // datagrams read.
    QObject::connect(&eachTurn, &QTimer::timeout, [&] { readByTurn << listener->ReceivedCount(); });
    eachTurn.start(0);
    ASSERT_TRUE(waitUntil([&] { return listener->ReceivedCount() == kFlood; }));
    eachTurn.stop();
    // Two turns' worth is allowed between two samples, because reads and samples share the same
    // loop.
    for (qsizetype i = 1; i < readByTurn.size(); ++i)
        EXPECT_LE(readByTurn[i] - readByTurn[i - 1], 2 * kPerTurn) << "turn " << i;

    // The flood is one log line; the notifications of a turn run one refresh.
    const QStringList log = appLog.texts();
    EXPECT_EQ(log.filter(QStringLiteral("UDP: zalew")).size(), 1) << qPrintable(log.join('\n'));
    EXPECT_LE(log.filter(QStringLiteral(" received")).size(), kPerTurn);
    EXPECT_GE(refreshes, 1);
    // With kFlood = 4·kPerTurn, at most one refresh per turn gives at most 4 refreshes.
    EXPECT_LE(refreshes, kFlood / kPerTurn);

    // Once the flood has passed, datagrams are logged one by one again.
    ASSERT_TRUE(waitUntil([&] { return !listener->InFlood(); }));
    ASSERT_TRUE(send("after the flood"));
    ASSERT_TRUE(waitUntil([&] { return appLog.texts().contains(QStringLiteral("UDP received after the flood")); }));
}

TEST_F(UdpFxListenerTest, PortInUseIsLoggedAndLeavesTheListenerStopped)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(kLoopback, 0));
    // Default options bind to loopback, which is where the holder already sits.
    UdpFxListener second;
    second.SetupListener(holder.localPort(), true);
    EXPECT_FALSE(second.IsActive());
    // The failed bind produces exactly one log entry.
    ASSERT_EQ(appLog.texts().size(), 1);
    EXPECT_TRUE(appLog.texts().first().startsWith("UDP: nie można nasłuchiwać na 127.0.0.1:"));
}

TEST(UdpFxListenerTextTest, LoggedTextIsCutAndHasNoControlCharacters)
{
    struct Case {
        QByteArray datagram;
        QString logged;
    };
    const Case cases[] = {
        {"rate_refresh", QStringLiteral("rate_refresh")},
        {"line\r\nbreak\ttab\x1b[2J", QStringLiteral("line??break?tab?[2J")},
        {QByteArray("nul\0byte", 8), QStringLiteral("nul?byte")},
        {"\xb3\xf3\x64\x9f", QStringLiteral("łódź")},
        {QByteArray(300, 'x'), QString(200, QLatin1Char('x'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UdpFxListener::LoggedText(c.datagram), c.logged) << c.datagram.constData();
}

TEST(UdpListenerOptionsTest, ReadsAddressesFromTheSettingsTexts)
{
    const UdpListenerOptions defaults = UdpListenerOptions::fromText(QString(), QString());
    EXPECT_EQ(defaults.bindAddress, kLoopback);
    EXPECT_TRUE(defaults.isAllowed(kLoopback));
    // An IPv4-mapped IPv6 sender counts as its IPv4 address.
    EXPECT_TRUE(defaults.isAllowed(QHostAddress(QStringLiteral("::ffff:127.0.0.1"))));
    EXPECT_FALSE(defaults.isAllowed(QHostAddress(QStringLiteral("192.168.1.5"))));

    const UdpListenerOptions office =
        UdpListenerOptions::fromText(QStringLiteral(" 0.0.0.0 "), QStringLiteral("192.168.1.5; 192.168.1.6,nonsense  10.0.0.1"));
    EXPECT_EQ(office.bindAddress, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_TRUE(office.isAllowed(QHostAddress(QStringLiteral("192.168.1.6"))));
    EXPECT_TRUE(office.isAllowed(QHostAddress(QStringLiteral("10.0.0.1"))));
    // An explicit list replaces the loopback default.
    EXPECT_FALSE(office.isAllowed(kLoopback));

    const UdpListenerOptions unreadable = UdpListenerOptions::fromText(QStringLiteral("kantor"), QStringLiteral("nonsense"));
    EXPECT_EQ(unreadable.bindAddress, kLoopback);
    // A bind text that does not parse falls back to loopback, and a list with no valid entries
    // falls back to loopback alone.
    EXPECT_EQ(unreadable.allowedSenders, QList<QHostAddress>{kLoopback});
}

} // namespace
