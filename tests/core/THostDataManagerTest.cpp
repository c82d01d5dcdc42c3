/*
 * Tests the upload manager that reads host.ini from the folder it is given and runs the export
 * program named there. Each test writes host.ini into a temporary folder and, where needed, a
 * shell script in the host program's place inside another temporary folder. The script writes its
 * arguments and working folder to received.txt, so the test can check how it was started.
 * ScriptedMessages captures every message shown, and the wait for the program goes through a
 * process waiter that a test can swap.
 */
#include "src/core/mainwindow/THostDataManager.h"

#include "lib/base/CodePage1250.h"
#include "src/core/helpers/WaitForProcess.h"
#include "support/HangingProgram.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using wx::core::THostDataManager;

namespace {

class HostDataManagerTest : public ::testing::Test {
protected:
    void writeHostIni(const QString &command)
    {
        // The file is written in code page 1250 with CRLF endings; the command goes into the cmd
        // key exactly as given, with no quoting.
        QFile file(exeDir.filePath("host.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toCp1250(QStringLiteral("[default]\r\nid=KANTOR-7\r\n[import]\r\nfolder=/srv/import\r\n"
                                           "[export]\r\ncmd=%1\r\n")
                                .arg(command)));
    }

    // A stand-in for the host program: records its arguments, one a line, and
    // its working folder in "received.txt" beside itself.
    QString writeHostProgram(const QString &folder, bool executable = true)
    {
        // mkpath also creates folders with spaces or semicolons in their names, which some tests
        // need.
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath("host-exchange");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line, then its working folder, so received()
        // shows both.
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/received.txt\"\n"
                   "printf '%s\\n' \"$@\" > \"$out\"\n"
                   "pwd >> \"$out\"\n");
        file.close();
        // Left without execute bits for the test in which the program cannot start.
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        return path;
    }

    QString received(const QString &folder) const
    {
        QFile file(QDir(folder).filePath("received.txt"));
        // An empty string means the program never ran.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir exeDir;
    QTemporaryDir hostDir;
    ScriptedMessages messages;
};

TEST_F(HostDataManagerTest, WithoutHostIniOrItsProgramThereIsNoUpload)
{
    // Without host.ini upload is disabled, and Upload returns without showing anything; the final
    // check confirms no message at all.
    THostDataManager withoutIni(exeDir.path());
    EXPECT_FALSE(withoutIni.IsUploadEnabled());
    withoutIni.Upload();

    // The ini names a program that does not exist, which also disables upload.
    writeHostIni(hostDir.filePath("missing-program"));
    THostDataManager withoutProgram(exeDir.path());
    EXPECT_FALSE(withoutProgram.IsUploadEnabled());
    withoutProgram.Upload();

    EXPECT_EQ(messages.count(), 0);
}

TEST_F(HostDataManagerTest, ReadsHostIni)
{
    const QString program = writeHostProgram(hostDir.path());
    writeHostIni(program);
    const THostDataManager manager(exeDir.path());
    EXPECT_TRUE(manager.IsUploadEnabled());
    EXPECT_EQ(manager.HostId(), QStringLiteral("KANTOR-7"));
    EXPECT_EQ(manager.ImportFolder(), QStringLiteral("/srv/import"));
    // ExportCommand returns the command as written in the ini.
    EXPECT_EQ(manager.ExportCommand(), program);
}

TEST_F(HostDataManagerTest, TheUploadRunsTheProgramWithItsArgumentInItsOwnFolder)
{
    // Characters a shell would act on stay part of the path.
    const QString folder = hostDir.filePath("host dir; touch hacked");
    writeHostIni(writeHostProgram(folder));
    THostDataManager manager(exeDir.path());

    manager.Upload();

    // The program gets the single argument /L and runs in its own folder, compared in canonical
    // form.
    EXPECT_EQ(received(folder), QStringLiteral("/L\n") + QDir(folder).canonicalPath() + "\n");
    // No file named hacked in either folder shows the folder name was passed as one path, not run
    // as shell text.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("hacked")));
    EXPECT_FALSE(QFile::exists(exeDir.filePath("hacked")));
    // Success shows one Warning with only an OK button.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Dane zostały wysłane."));
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::OK));
}

TEST_F(HostDataManagerTest, AProgramThatCannotStartIsReported)
{
    writeHostIni(writeHostProgram(hostDir.path(), false));
    THostDataManager manager(exeDir.path());
    ASSERT_TRUE(manager.IsUploadEnabled());

    manager.Upload();

    // The script never ran, so nothing was recorded, and one Warning reports the failure.
    EXPECT_EQ(received(hostDir.path()), QString());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd podczas przesyłania danych."));
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
}

// A host program that hangs runs in the waiting window under its limit;
// stopped there at the limit or by "Anuluj", nothing of it runs on and the
// user hears that the data may not have been sent, never that it was.
TEST_F(HostDataManagerTest, AProgramStoppedAtItsLimitOrByTheUserIsToldAsMaybeNotSent)
{
    // Only the path is put in the ini here; each case writes the hanging program to it.
    const QString program = hostDir.filePath("host-exchange");
    writeHostIni(program);
    const struct {
        core::ProcessEnd end;
        const char *told;
    } cases[] = {
        {core::ProcessEnd::TimedOut, "nie zakończył pracy w czasie 600 s i został zatrzymany."},
        {core::ProcessEnd::Cancelled, "Wysyłanie danych na serwer przerwane przez użytkownika."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        const test::HangingProgram host(program, hostDir.filePath("pid"));
        ASSERT_TRUE(host.written());
        QString shownText;
        qint64 limitMs = -1;
        // SetProcessWaiter returns the waiter in place; the replacement ends the wait as the case
        // says and records the shown text and the limit, and the old waiter is restored right
        // after the upload.
        const core::ProcessWaiter previous = core::SetProcessWaiter(host.endingAs(c.end, shownText, limitMs));
        const int before = messages.count();
        THostDataManager(exeDir.path()).Upload();
        core::SetProcessWaiter(previous);

        EXPECT_EQ(shownText, QStringLiteral("Wysyłanie danych na serwer ..."));
        EXPECT_GT(limitMs, 0);
        // The limit passed to the waiter must be positive and not above kHostUploadLimitMs.
        EXPECT_LE(limitMs, core::kHostUploadLimitMs);
        EXPECT_TRUE(host.started());
        EXPECT_FALSE(host.stillRuns()) << "the host program runs on";
        // Counted against the number before the upload because messages from the earlier case stay
        // in the capture.
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.told))) << qPrintable(messages.last().text);
        // Every stopped case ends with the same line, after CRLF, saying the data may not have
        // been sent.
        EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("\r\nDane mogły nie zostać wysłane.")));
        EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    }
}

} // namespace
