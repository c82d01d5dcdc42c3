// Waiting for an outside program: it ends by itself, cannot start, outlives its
// limit or is cancelled; in the last two cases it is stopped by its process id,
// also when it ignores the polite request to end.
#include "src/core/helpers/WaitForProcess.h"

#include "support/HangLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <signal.h>

using namespace wx::core;

namespace {

bool running(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

QProcess *shell(QProcess &process, const char *script)
{
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), QString::fromLatin1(script)});
    return &process;
}

TEST(ProcessWaitTest, AProgramThatEndsIsWaitedFor)
{
    QProcess process;
    EXPECT_EQ(RunAndWait(*shell(process, "exit 3"), {QStringLiteral("Praca"), 120000}), ProcessEnd::Finished);
    EXPECT_EQ(process.exitCode(), 3);

    QProcess missing;
    missing.setProgram(QStringLiteral("/no/such/program"));
    EXPECT_EQ(RunAndWait(missing, {QStringLiteral("Praca"), 120000}), ProcessEnd::FailedToStart);
}

// A program that asks a question gets the end of its input at once, however
// long it would wait for an answer.
TEST(ProcessWaitTest, AProgramThatAsksReadsTheEndOfItsInput)
{
    QProcess process;
    EXPECT_EQ(RunAndWait(*shell(process, "if read answer; then exit 5; else exit 7; fi"), {QStringLiteral("Praca"), wx::test::kHangLimitMs}),
              ProcessEnd::Finished);
    EXPECT_EQ(process.exitCode(), 7);
}

TEST(ProcessWaitTest, AProgramStartedToRunOnGetsNoInputEither)
{
    QTemporaryDir folder;
    const QString answerFile = folder.filePath(QStringLiteral("answer"));
    ASSERT_TRUE(StartDetached(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("if read answer; then echo read; else echo end; fi > answer")},
                              folder.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(answerFile).size() > 0; }, wx::test::kHangLimitMs));
    QFile answer(answerFile);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    EXPECT_EQ(answer.readAll().trimmed(), QByteArray("end"));
}

TEST(ProcessWaitTest, AProgramPastItsLimitIsStoppedEvenWhenItIgnoresTheRequestToEnd)
{
    for (const char *script : {"exec sleep 600", "trap '' TERM; while :; do sleep 1; done"}) {
        SCOPED_TRACE(script);
        QProcess process;
        qint64 pid = 0;
        QObject::connect(&process, &QProcess::started, [&] { pid = process.processId(); });
        EXPECT_EQ(RunAndWait(*shell(process, script), {QStringLiteral("Praca"), 200}), ProcessEnd::TimedOut);
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(running(pid));
    }
}

TEST(ProcessWaitTest, ACancelledWaitStopsTheProgram)
{
    QString shownText;
    const ProcessWaiter previous =
        SetProcessWaiter([&](QProcess &, const QString &text, const QDeadlineTimer &deadline) {
            shownText = text;
            EXPECT_TRUE(deadline.isForever());
            return ProcessEnd::Cancelled;
        });
    QProcess process;
    qint64 pid = 0;
    QObject::connect(&process, &QProcess::started, [&] { pid = process.processId(); });
    EXPECT_EQ(RunAndWait(*shell(process, "exec sleep 600"), {QStringLiteral("Archiwizacja bazy ...")}),
              ProcessEnd::Cancelled);
    SetProcessWaiter(previous);
    EXPECT_EQ(shownText, QStringLiteral("Archiwizacja bazy ..."));
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(running(pid));
}

} // namespace
