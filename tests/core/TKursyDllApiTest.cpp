// The rates client launcher: the program named by its path runs without
// arguments, its output is logged line by line and its exit code returned; a
// program that was missing gives -1 without starting anything. The wait has a
// limit and a cancel, and a client stopped by either is told to the user.
#include "src/core/helpers/WaitForProcess.h"
#include "src/core/hub/TKursyDllApi.h"
#include "support/HangingProgram.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx::core;

namespace {

// An executable shell script in the folder.
QString script(const QTemporaryDir &folder, const char *name, const QByteArray &body)
{
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\n" + body);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(TKursyDllApiTest, RunsTheClientLogsItsOutputAndGivesItsExitCode)
{
    TemporaryAppLog log;
    QTemporaryDir folder;
    const QString program = script(folder, "ratelink", "echo \"args: $#\"\necho 'wysłano 4 kursy' >&2\nexit 7\n");

    TKursyDllApi client(program, false);
    EXPECT_TRUE(client.Exists());
    EXPECT_EQ(client.SendRatesToServer(), 7);
    const QStringList lines = log.texts();
    EXPECT_TRUE(lines.contains(program + QStringLiteral(" exists"))) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("TKursyDllApi: args: 0"))) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("TKursyDllApi: wysłano 4 kursy"))) << qPrintable(lines.join('\n'));
}

TEST(TKursyDllApiTest, AMissingClientGivesMinusOneAndIsLogged)
{
    TemporaryAppLog log;
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("ratelink.exe"));
    TKursyDllApi client(program, true);
    EXPECT_FALSE(client.Exists());
    // Made afterwards: whether it exists was decided at creation.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(client.SendRatesToServer(), -1);
    EXPECT_TRUE(log.texts().contains(program + QStringLiteral(" not found"))) << qPrintable(log.texts().join('\n'));
}

// A client that hangs runs in the waiting window under the client's limit;
// stopped there at the limit or by "Anuluj", it gives -1, nothing of it runs
// on, and the user hears that the rates may not have been sent.
TEST(TKursyDllApiTest, AClientStoppedAtItsLimitOrByTheUserIsToldAndGivesMinusOne)
{
    const struct {
        ProcessEnd end;
        const char *told;
    } cases[] = {
        {ProcessEnd::TimedOut, "nie zakończył pracy w czasie 120 s i został zatrzymany"},
        {ProcessEnd::Cancelled, "przerwane przez użytkownika"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        TemporaryAppLog log;
        ScriptedMessages scripted;
        QTemporaryDir folder;
        const QString program = folder.filePath(QStringLiteral("ratelink"));
        const wx::test::HangingProgram client(program, folder.filePath(QStringLiteral("pid")), "echo wysyłam\n");
        ASSERT_TRUE(client.written());
        QString shownText;
        qint64 limitMs = -1;
        const ProcessWaiter previous = SetProcessWaiter(client.endingAs(c.end, shownText, limitMs));
        EXPECT_EQ(TKursyDllApi(program, false).SendRatesToServer(), -1);
        SetProcessWaiter(previous);

        EXPECT_EQ(shownText, QStringLiteral("Wysyłanie kursów na serwer ..."));
        EXPECT_GT(limitMs, 0);
        EXPECT_LE(limitMs, kRateClientLimitMs);
        EXPECT_TRUE(client.started());
        EXPECT_FALSE(client.stillRuns()) << "the client runs on";
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_TRUE(scripted.last().text.contains(QString::fromUtf8(c.told))) << qPrintable(scripted.last().text);
        EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("Kursy mogły nie zostać wysłane na serwer.")));
        EXPECT_TRUE(log.texts().contains(QStringLiteral("TKursyDllApi: wysyłam"))) << qPrintable(log.texts().join('\n'));
    }
}

} // namespace
