#include "ScopedLockWaitTime.h"

#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NullValues.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace wx::core;

namespace {

struct CountedWaits {
    int shown = 0;
    std::function<void()> previous = SetDeadlockWaitHandler([this] { ++shown; });
    ~CountedWaits() { SetDeadlockWaitHandler(previous); }
};

} // namespace

TEST(LockRetry, RetriesUpToFourTimesWithTheWaitingWindowBetween)
{
    struct Case {
        int retriesWanted; // the operation asks for a retry this many times
        bool once;
        int expectedCalls;
        int expectedWindows;
    };
    const Case cases[] = {
        {0, false, 1, 0}, {1, false, 2, 1}, {100, false, 4, 3}, {100, true, 1, 0},
    };
    for (const Case &c : cases) {
        CountedWaits waits;
        int calls = 0;
        RunWithLockRetry(c.once, [&](bool &retry) { retry = calls++ < c.retriesWanted; });
        EXPECT_EQ(calls, c.expectedCalls) << c.retriesWanted << " " << c.once;
        EXPECT_EQ(waits.shown, c.expectedWindows) << c.retriesWanted << " " << c.once;
    }
    CountedWaits waits;
    RetryOnLockConflict({}); // no operation: nothing happens
    EXPECT_EQ(waits.shown, 0);
}

TEST(LockRetry, WithoutAHandlerTheWaitLastsTheWaitingTime)
{
    const std::function<void()> previous = SetDeadlockWaitHandler({});
    ScopedLockWaitTime waitTime(60);
    QElapsedTimer timer;
    timer.start();
    ShowDeadlockWait();
    EXPECT_GE(timer.elapsed(), 50);
    SetDeadlockWaitHandler(previous);
}

TEST(DbUtils, NvlAndIif)
{
    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(Nvl(QVariant(0), 5).toInt(), 0);
    EXPECT_EQ(Iif(true, 1, 2), 1);
    EXPECT_EQ(Iif(false, 1, 2), 2);
}
