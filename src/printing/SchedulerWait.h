#pragma once
// A print scheduler that is slow to answer holds the caller for up to its
// exchange limit (CupsConnection.h). On the window thread that would freeze the
// window with whatever it last painted. Once a waiting handler is installed
// (the program installs its printing window), the window thread's work with
// the scheduler runs on a thread of its own while the window thread waits:
// quietly for a moment, then in the handler, which shows that the program is
// printing and returns once the work has ended. The work is bounded by the
// exchange limits, so the handler offers no way to give it up.
//
// Other threads, and every call while no handler is installed, run the work
// where they are.

#include <QString>

#include <functional>

namespace wx::core {

// Called on the window thread while the work runs; `doing` says what the
// program waits for. Returns once `finished()` holds.
using SchedulerWaitHandler = std::function<void(const QString &doing, const std::function<bool()> &finished)>;

// Installs the handler; an empty one runs the work in place again. Returns
// the previous one.
SchedulerWaitHandler SetSchedulerWaitHandler(SchedulerWaitHandler handler);

// How long the work runs before the handler is called.
inline constexpr int kQuietSchedulerWaitMs = 500;

// Runs `work`, which talks to the scheduler through libcups alone (no windows,
// no settings), as above, on a connection to the same scheduler as this
// thread's. What it throws is thrown here.
void RunAtScheduler(const QString &doing, const std::function<void()> &work);

} // namespace wx::core
