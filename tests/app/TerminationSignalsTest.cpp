// The termination signals reach the event loop as a Qt signal, the program's
// handlers stay in place over the database engine's, and the ones found before
// are put back when the watcher goes.
#include "src/app/TerminationSignals.h"

#include <QList>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <map>
#include <signal.h>

using wx::app::TerminationSignals;

namespace {

constexpr int kPatienceMs = 120000; // only a real hang waits this long

void (*handlerOf(int signalNumber))(int)
{
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, EachSignalArrivesInTheEventLoopAndTheEarlierHandlersComeBack)
{
    std::map<int, void (*)(int)> before;
    for (const int signalNumber : TerminationSignals::kSignals)
        before[signalNumber] = handlerOf(signalNumber);
    {
        TerminationSignals watcher;
        QList<int> received;
        QObject::connect(&watcher, &TerminationSignals::Received, [&](int signalNumber) { received << signalNumber; });
        ASSERT_TRUE(watcher.Install());
        // Someone else (the engine at its first connection) takes the signal over;
        // installing again takes it back.
        signal(SIGTERM, SIG_IGN);
        ASSERT_TRUE(watcher.Install());

        for (const int signalNumber : TerminationSignals::kSignals) {
            ASSERT_EQ(raise(signalNumber), 0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return received.contains(signalNumber); }, kPatienceMs)) << signalNumber;
        }
        EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
    }
    for (const int signalNumber : TerminationSignals::kSignals)
        EXPECT_EQ(handlerOf(signalNumber), before[signalNumber]) << signalNumber;
}

} // namespace
