// The waiting window of an outside program: "Anuluj" stops the program, and the
// window goes by itself when the program ends or its time limit passes.
#include "src/core/helpers/WaitForProcess.h"
#include "src/core/helpers/ui/ProcessWaitForm.h"
#include "support/ModalWindows.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <signal.h>

using namespace wx::core;

namespace {

class ProcessWaitFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The waiter that was set before is kept here so that TearDown can put it back once the
        // window's waiter has been installed.
        m_previous = SetProcessWaiter({});
        InstallProcessWaitWindow();
    }
    void TearDown() override { SetProcessWaiter(m_previous); }

    // Runs the shell script in the waiting window; remembers the process id.
    ProcessEnd run(const char *script, int limitMs = -1)
    {
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments({QStringLiteral("-c"), QString::fromLatin1(script)});
        QObject::connect(&process, &QProcess::started, [this] { pid = process.processId(); });
        return RunAndWait(process, {QStringLiteral("Pobieranie tabel danych z NBP"), limitMs});
    }

    QProcess process;
    qint64 pid = 0;

private:
    ProcessWaiter m_previous;
};

TEST_F(ProcessWaitFormTest, AnulujStopsTheProgram)
{
    ProcessEnd end = ProcessEnd::Finished;
    QString shownText;
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<ProcessWaitForm *>(window);
            ASSERT_NE(form, nullptr);
            shownText = form->lblText()->text();
            form->btnCancel()->click();
        },
        [&] {
            // exec replaces the shell with sleep, so the recorded id is the sleeping program's
            // own, not that of a shell.
            end = run("exec sleep 600");
            return 0;
        });
    EXPECT_EQ(end, ProcessEnd::Cancelled);
    EXPECT_EQ(shownText, QStringLiteral("Pobieranie tabel danych z NBP"));
    ASSERT_GT(pid, 0);
    // Signal 0 only checks whether the id still exists; a nonzero result means the cancelled
    // program is gone.
    EXPECT_NE(::kill(pid_t(pid), 0), 0) << "the program still runs";
}

TEST_F(ProcessWaitFormTest, TheWindowGoesWhenTheProgramEndsOrItsLimitPasses)
{
    // The script ends on its own after about a second, and its exit code 4 comes through
    // unchanged.
    EXPECT_EQ(run("sleep 1; exit 4"), ProcessEnd::Finished);
    EXPECT_EQ(process.exitCode(), 4);

    EXPECT_EQ(run("exec sleep 600", 300), ProcessEnd::TimedOut);
    EXPECT_EQ(process.state(), QProcess::NotRunning);
}

} // namespace
