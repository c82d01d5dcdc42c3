#pragma once
// Runs an outside program from the main thread: the windows keep painting while
// it runs, but user input waits, so nothing the user does can start the same
// work again inside the wait.
//
// A wait on an outside service has an end: RunAndWait takes a limit, and the
// window layer installs a waiting window (InstallProcessWaitWindow) whose
// "Anuluj" ends the wait early. A program still running when its wait ends is
// stopped by its process id. Every outside program runs with its standard
// input closed: no one is there to answer it.

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace wx::core {

enum class ProcessEnd {
    Finished,      // the program ended by itself (any exit code)
    FailedToStart, // process.errorString() says why
    TimedOut,      // the limit passed; the program was stopped
    Cancelled,     // the user pressed "Anuluj"; the program was stopped
};

struct ProcessWait {
    // What the waiting window says while the program runs.
    QString text;
    // The longest wait in milliseconds; negative: no limit (the user may still
    // cancel).
    int limitMs = -1;
};

// Starts the process and waits until it ends, the limit passes or the user
// cancels. A program that has not ended then is stopped (terminated, and
// killed when it does not go), so nothing of it runs on once this returns.
ProcessEnd RunAndWait(QProcess &process, const ProcessWait &wait);

// Starts a program that runs on by itself (a script, the remote-help program)
// with its input closed; false when it could not be started.
bool StartDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory = {});

// How the running program is waited for: returns once the process has ended
// (Finished), the deadline has passed (TimedOut) or the user cancelled
// (Cancelled). The plain wait, used without a window, runs the event loop
// without user input.
using ProcessWaiter = std::function<ProcessEnd(QProcess &process, const QString &text, const QDeadlineTimer &deadline)>;
// Replaces the waiter; an empty function restores the plain wait. Returns the
// previous one.
ProcessWaiter SetProcessWaiter(ProcessWaiter waiter);

// The plain wait: no window, no cancel.
ProcessEnd WaitWithoutWindow(QProcess &process, const QDeadlineTimer &deadline);

} // namespace wx::core
