#pragma once
// Runs an outside program from the main thread: the windows keep painting while
// it runs, but user input waits, so nothing the user does can start the same
// work again inside the wait.

class QProcess;

namespace wx::core {

// Starts the process as set up and returns when it has ended; false when it
// could not be started.
bool StartAndWait(QProcess &process);

} // namespace wx::core
