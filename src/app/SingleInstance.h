#pragma once
// The single-instance guard at the very start: unless the switch m is given, the
// program takes the instance lock. A restart for a new working day (switch r)
// waits for the instance that started it to end; otherwise a running instance
// makes this one say "Aplikacja jest już uruchomiona !" and end.

#include <QStringList>

namespace wx::instance {
class SingleInstanceLock;
}

namespace wx::app {

// How long a restarted instance waits for the one that started it.
inline constexpr int kRestartWaitMs = 60000;

// True when the start may go on; false after the refusal was shown.
bool GuardSingleInstance(instance::SingleInstanceLock &lock, const QStringList &arguments,
                         int restartWaitMs = kRestartWaitMs);

} // namespace wx::app
