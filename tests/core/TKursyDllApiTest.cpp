// The rates client launcher: the program named by its path runs without
// arguments, its output is logged line by line and its exit code returned; a
// program that was missing gives -1 without starting anything.
#include "src/core/hub/TKursyDllApi.h"
#include "support/TemporaryAppLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST(TKursyDllApiTest, RunsTheClientLogsItsOutputAndGivesItsExitCode)
{
    TemporaryAppLog log;
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("ratelink"));
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"args: $#\"\necho 'wysłano 4 kursy' >&2\nexit 7\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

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

} // namespace
