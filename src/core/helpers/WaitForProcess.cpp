#include "src/core/helpers/WaitForProcess.h"

#include "lib/base/AppLog.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace wx::core {

namespace {

// Time a stopped program gets to end after SIGTERM before it is killed.
constexpr int kTerminateGraceMs = 3000;

ProcessWaiter &installedWaiter()
{
    static ProcessWaiter waiter;
    return waiter;
}

// No one answers an outside program's questions: one that asks (gbak asking
// for another volume when the disk is full) reads the end of its input and
// gives up instead of waiting for good.
void closeInput(QProcess &process)
{
    process.setStandardInputFile(QProcess::nullDevice());
}

// Starts the process; false when it could not be started.
bool start(QProcess &process)
{
    closeInput(process);
    process.start();
    return process.waitForStarted(-1);
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    LogMsg(QStringLiteral("Zatrzymanie programu %1 (proces %2)").arg(process.program()).arg(process.processId()));
    process.terminate();
    if (process.waitForFinished(kTerminateGraceMs))
        return;
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

ProcessEnd WaitWithoutWindow(QProcess &process, const QDeadlineTimer &deadline)
{
    if (process.state() == QProcess::NotRunning)
        return ProcessEnd::Finished;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!deadline.isForever())
        limit.start(int(qMax<qint64>(0, deadline.remainingTime())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return process.state() == QProcess::NotRunning ? ProcessEnd::Finished : ProcessEnd::TimedOut;
}

bool StartDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    closeInput(process);
    return process.startDetached();
}

ProcessWaiter SetProcessWaiter(ProcessWaiter waiter)
{
    ProcessWaiter previous = std::move(installedWaiter());
    installedWaiter() = std::move(waiter);
    return previous;
}

ProcessEnd RunAndWait(QProcess &process, const ProcessWait &wait)
{
    const QDeadlineTimer deadline =
        wait.limitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(wait.limitMs);
    if (!start(process))
        return ProcessEnd::FailedToStart;
    const ProcessWaiter waiter = installedWaiter();
    ProcessEnd end = waiter ? waiter(process, wait.text, deadline) : WaitWithoutWindow(process, deadline);
    if (process.state() != QProcess::NotRunning) {
        stop(process);
        if (end == ProcessEnd::Finished)
            end = ProcessEnd::TimedOut;
    }
    return end;
}

} // namespace wx::core
