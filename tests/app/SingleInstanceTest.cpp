// The single-instance guard: in process against a lock of the test's own, and
// the real executable started twice.
#include "src/app/SingleInstance.h"

#include "app/ExecutableTest.h"
#include "platform/instance/SingleInstanceLock.h"
#include "support/HangLimit.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace wx;

namespace {

// The same text is checked as the dialog text in process and in the executable's standard error.
const QString kRefusal = QStringLiteral("Aplikacja jest już uruchomiona !");

// Each test gets its own directory for the lock file, and messages records every dialog shown,
// read through count() and last().
class SingleInstanceTest : public ::testing::Test {
protected:
    QString lockPath() const { return dir.filePath(QStringLiteral("instance.lock")); }

    QTemporaryDir dir;
    ScriptedMessages messages;
};

TEST_F(SingleInstanceTest, TheFirstInstanceTakesTheLock)
{
    instance::SingleInstanceLock lock(lockPath());
    EXPECT_TRUE(app::GuardSingleInstance(lock, {}));
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SingleInstanceTest, ASecondInstanceIsRefusedUnlessSwitchMIsGiven)
{
    instance::SingleInstanceLock running(lockPath());
    ASSERT_TRUE(running.TryLock());

    // Only m bypasses the guard. It is accepted with a - or / prefix, in either case, and anywhere
    // in the list, while other switches such as -x are refused.
    struct Case {
        QStringList arguments;
        bool starts;
    };
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("-x")}, false},
        {{QStringLiteral("-m")}, true},
        {{QStringLiteral("/M")}, true},
        {{QStringLiteral("-DEV"), QStringLiteral("-M")}, true},
    };
    for (const Case &c : cases) {
        // Each case uses a fresh lock object, so a lock taken in one case cannot carry into the
        // next.
        instance::SingleInstanceLock second(lockPath());
        const int before = messages.count();
        // Each case waits at most 100 ms, so the refused cases end quickly.
        EXPECT_EQ(app::GuardSingleInstance(second, c.arguments, 100), c.starts) << c.arguments.join(' ').toStdString();
        if (c.starts) {
            EXPECT_EQ(messages.count(), before);
            // With m no lock is taken at all.
            EXPECT_FALSE(second.IsLocked());
        } else {
            ASSERT_EQ(messages.count(), before + 1);
            EXPECT_EQ(messages.last().text, kRefusal);
            EXPECT_EQ(messages.last().type, MsgDlgType::Information);
            EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
        }
    }
}

TEST_F(SingleInstanceTest, ARestartWaitsUntilTheOldInstanceHasEnded)
{
    auto running = std::make_unique<instance::SingleInstanceLock>(lockPath());
    ASSERT_TRUE(running->TryLock());
    // The old instance ends a little later, on another thread as a process would.
    std::unique_ptr<QThread> ender(QThread::create([&running] {
        QThread::msleep(300);
        running.reset();
    }));
    ender->start();
    instance::SingleInstanceLock restarted(lockPath());
    QElapsedTimer waited;
    waited.start();
    // With the restart switch the guard keeps retrying until the lock is free, up to the hang
    // limit.
    EXPECT_TRUE(app::GuardSingleInstance(restarted, {QStringLiteral("/R"), QStringLiteral("-f")}, test::kHangLimitMs));
    // 250 rather than 300 leaves slack for timer granularity, while still proving that the guard
    // waited.
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_TRUE(restarted.IsLocked());
    // The thread uses running by reference, so it must finish before running and ender go out of
    // scope.
    ender->wait();
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SingleInstanceTest, ARestartGivesUpWhenTheOldInstanceKeepsRunning)
{
    instance::SingleInstanceLock running(lockPath());
    ASSERT_TRUE(running.TryLock());
    instance::SingleInstanceLock restarted(lockPath());
    // The old lock is never released, so the 200 ms retry runs out and the refusal is shown.
    EXPECT_FALSE(app::GuardSingleInstance(restarted, {QStringLiteral("-r")}, 200));
    EXPECT_EQ(messages.last().text, kRefusal);
}

// Whether the process writes the refusal within the time.
bool refuses(QProcess &process, int timeoutMs)
{
    // Standard error is read in 100 ms steps and gathered, since the refusal may arrive in pieces;
    // the text is decoded as local 8-bit.
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (timer.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        output += process.readAllStandardError();
        if (QString::fromLocal8Bit(output).contains(kRefusal))
            return true;
    }
    return false;
}

TEST_F(ExecutableTest, ASecondStartIsRefusedAndSwitchMStartsAnyway)
{
    QProcess &first = start({});
    ASSERT_TRUE(first.waitForStarted(test::kHangLimitMs));
    // The lock lies in the fixture's TMPDIR. The second start waits for it to appear, so it cannot
    // win a race against the first.
    const QString lock = dir.filePath(QStringLiteral("tmp/OLVEK_W2023.EXE.lock"));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(lock) && timer.elapsed() < test::kHangLimitMs)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(lock));

    QProcess &second = start({});
    EXPECT_TRUE(refuses(second, test::kHangLimitMs));

    QProcess &bypass = start({QStringLiteral("/M")});
    ASSERT_TRUE(bypass.waitForStarted(test::kHangLimitMs));
    // Within 2 s the bypass must write no refusal and must keep running, and the first instance
    // must still be running beside it.
    EXPECT_FALSE(refuses(bypass, 2000));
    EXPECT_EQ(bypass.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
