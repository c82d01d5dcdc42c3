#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NullValues.h"
#include "src/core/sql/ui/TDeadlockWaitForm.h"
#include "support/ModalWindows.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace wx::core;

namespace {

// Sets the waiting time for one test and restores it.
struct ScopedLockWaitTime {
    int previous = LockWaitTime();
    explicit ScopedLockWaitTime(int milliseconds) { SetLockWaitTime(milliseconds); }
    ~ScopedLockWaitTime() { SetLockWaitTime(previous); }
};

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

TEST(DeadlockWaitForm, OnceInstalledTheWaitShowsTheWindow)
{
    const std::function<void()> previous = SetDeadlockWaitHandler({});
    InstallDeadlockWaitWindow();
    // Long enough that only the test closes it.
    ScopedLockWaitTime waitTime(600000);
    bool shown = false;
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<TDeadlockWaitForm *>(window);
            shown = form != nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->accept();
        },
        [] {
            ShowDeadlockWait();
            return 0;
        });
    EXPECT_TRUE(shown);
    SetDeadlockWaitHandler(previous);
}

TEST(DeadlockWaitForm, ClosesItselfAfterTheWaitingTime)
{
    TDeadlockWaitForm form(80);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_GE(timer.elapsed(), 70);
    // The bar moves while the window waits; how far depends on the machine's
    // load, as late steps of its timer run as one.
    EXPECT_GT(form.progress(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Oczekiwanie na dostęp do danych ..."));
}

TEST(DeadlockWaitForm, ANonPositiveWaitingTimeClosesAtOnce)
{
    for (int wait : {0, -5}) {
        TDeadlockWaitForm form(wait);
        EXPECT_EQ(form.exec(), QDialog::Accepted);
    }
}

TEST(DbUtils, NvlAndIif)
{
    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(Nvl(QVariant(0), 5).toInt(), 0);
    EXPECT_EQ(Iif(true, 1, 2), 1);
    EXPECT_EQ(Iif(false, 1, 2), 2);
}
