#include "ScopedLockWaitTime.h"

#include "platform/db/DbError.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NullValues.h"
#include "src/core/sql/NumberClash.h"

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

// Firebird 3's answer to a NO WAIT update of a row another transaction holds,
// and to a key another transaction stored first.
const wx::db::DbError kRowHeld(QStringLiteral("deadlock\nupdate conflicts with concurrent update"), -913,
                               QStringLiteral("40001"),
                               {wx::db::kIscDeadlock, wx::db::kIscUpdateConflict, wx::db::kIscConcurrentTransaction});
const wx::db::DbError kNumberTaken(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), -803,
                                   QStringLiteral("23000"), {335544665});

TEST(SaveAgain, RowsHeldForAMomentAreWaitedOutWithoutTheWaitingWindow)
{
    CountedWaits waits;
    int tries = 0;
    const int stored = SaveRetryingAnotherDesksWork([&] {
        if (++tries < 4)
            throw kRowHeld;
        return tries;
    });
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(waits.shown, 0) << "the window is for a desk that really holds the rows";
}

TEST(SaveAgain, AnotherDesksWorkPassesOnAfterAShortBoundedTimeAndOtherErrorsAtOnce)
{
    struct Case {
        const char *what;
        std::function<void()> fail;
        bool anotherDesk;
    };
    const Case cases[] = {
        {"rows held", [] { throw kRowHeld; }, true},
        {"number taken", [] { throw kNumberTaken; }, true},
        {"database error", [] { throw wx::db::DbError(QStringLiteral("arithmetic overflow"), -802); }, false},
        {"no database error", [] { throw std::runtime_error("update conflicts with concurrent update"); }, false},
    };
    for (const Case &c : cases) {
        CountedWaits waits;
        int tries = 0;
        QElapsedTimer timer;
        timer.start();
        try {
            SaveRetryingAnotherDesksWork([&] {
                ++tries;
                c.fail();
            });
            ADD_FAILURE() << c.what << ": stored";
        } catch (const std::exception &e) {
            EXPECT_EQ(IsAnotherDesksWork(e), c.anotherDesk) << c.what;
        }
        if (c.anotherDesk) {
            EXPECT_GE(timer.elapsed(), kRowsHeldForAMomentMs) << c.what;
            EXPECT_LT(timer.elapsed(), 2000) << c.what << ": a cashier waits at most two seconds to be told";
            EXPECT_GT(tries, 5) << c.what;
        } else {
            EXPECT_EQ(tries, 1) << c.what;
        }
        EXPECT_EQ(waits.shown, 0) << c.what;
    }
}

TEST(DbUtils, NvlAndIif)
{
    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(Nvl(QVariant(0), 5).toInt(), 0);
    EXPECT_EQ(Iif(true, 1, 2), 1);
    EXPECT_EQ(Iif(false, 1, 2), 2);
}
