// The single-instance guard: in process against a lock of the test's own, and
// the real executable started twice.
#include "src/app/SingleInstance.h"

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

const QString kRefusal = QStringLiteral("Aplikacja jest już uruchomiona !");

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
        instance::SingleInstanceLock second(lockPath());
        const int before = messages.count();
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
    EXPECT_TRUE(app::GuardSingleInstance(restarted, {QStringLiteral("/R"), QStringLiteral("-f")}, test::kHangLimitMs));
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_TRUE(restarted.IsLocked());
    ender->wait();
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SingleInstanceTest, ARestartGivesUpWhenTheOldInstanceKeepsRunning)
{
    instance::SingleInstanceLock running(lockPath());
    ASSERT_TRUE(running.TryLock());
    instance::SingleInstanceLock restarted(lockPath());
    EXPECT_FALSE(app::GuardSingleInstance(restarted, {QStringLiteral("-r")}, 200));
    EXPECT_EQ(messages.last().text, kRefusal);
}

// The real program, copied into a folder of the test's own so that its folders,
// its temporary folder (where the lock lies) and its per-user files are the test's.
class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        exe = dir.filePath(QStringLiteral("bin/wexlor10"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(WX_APP_EXE), exe));
        for (const char *sub : {"tmp", "home", "config", "data"})
            QDir().mkpath(dir.filePath(QLatin1String(sub)));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override
    {
        // The embedded engine catches SIGTERM: end every instance with SIGKILL.
        for (auto &process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    QProcess &start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(exe, arguments);
        processes.push_back(std::move(process));
        return *processes.back();
    }

    // Whether the process writes the refusal within the time.
    static bool refuses(QProcess &process, int timeoutMs)
    {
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

    QTemporaryDir dir;
    QString exe;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ExecutableTest, ASecondStartIsRefusedAndSwitchMStartsAnyway)
{
    QProcess &first = start({});
    ASSERT_TRUE(first.waitForStarted(test::kHangLimitMs));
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
    EXPECT_FALSE(refuses(bypass, 2000));
    EXPECT_EQ(bypass.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
