// The real program started on a local database that a program which stopped
// working holds: while the open waits it shows that it connects, and SIGTERM
// ends it at once although the open still waits inside the engine.
#include "app/ExecutableTest.h"

#include "lib/base/CodePage1250.h"
#include "support/HangLimit.h"
#include "support/StoppedDatabaseHolder.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QThread>

#include <signal.h>

using namespace wx;

namespace {

TEST_F(ExecutableTest, ATerminationSignalEndsAStartWaitingOnALocalDatabaseThatAStoppedProgramHolds)
{
    // The test is skipped when a stopped holder cannot be set up here; an empty reason means it
    // can.
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    const test::TestDatabase database;
    // The holder gets the fixture's environment, so it runs with the same TMPDIR, HOME and XDG
    // folders as the program started below.
    test::StoppedDatabaseHolder holder(database.path(), env);
    ASSERT_TRUE(holder.problem().isEmpty()) << qPrintable(holder.problem());
    const QDir shipped(QStringLiteral(WX_SOURCE_DIR "/resources/support"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin/support"))));
    for (const QString &file : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(file), dir.filePath(QStringLiteral("bin/support/") + file)));
    // The program is pointed at the test database through a wexlor10.ini beside the copied
    // executable; the path is written in file-name encoding.
    QFile connection(dir.filePath(QStringLiteral("bin/wexlor10.ini")));
    ASSERT_TRUE(connection.open(QIODevice::WriteOnly));
    connection.write("Database=" + QFile::encodeName(database.path()) + "\n");
    connection.close();

    // Joins every *.log file in bin/logs, decoded from code page 1250, and reads them again on
    // each call so the polling below sees lines written since.
    const auto log = [this] {
        QString text;
        const QDir logs(dir.filePath(QStringLiteral("bin/logs")));
        for (const QString &name : logs.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += fromCp1250(file.readAll());
        }
        return text;
    };
    QProcess &program = start({});
    ASSERT_TRUE(program.waitForStarted(test::kHangLimitMs));
    // The polling stops on the first of three events: the line appears, the program exits, or the
    // hang limit passes. The assertion after it then shows the whole log.
    const QString waiting = QStringLiteral("Otwieranie bazy danych %1 trwa dłużej niż 1 s").arg(database.path());
    const QDeadlineTimer patience(test::kHangLimitMs);
    while (!log().contains(waiting) && program.state() == QProcess::Running && !patience.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(log().contains(waiting)) << qPrintable(log());

    // The signal goes to the process id while the open is still waiting; kill returns 0 when it
    // was delivered.
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(test::kHangLimitMs)) << "the program did not end on SIGTERM";
    // NormalExit with code 0 means the program caught SIGTERM and returned on its own, rather than
    // being ended by the signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // The shutdown line must name the signal by its number and as TERM.
    EXPECT_TRUE(log().contains(QStringLiteral("Zamykanie programu na sygnał %1 (TERM)").arg(SIGTERM))) << qPrintable(log());
}

} // namespace
