#pragma once
// The program installs its database waiting window at start (Program::Start):
// from then on every call its main thread makes to a database runs on the
// data-access layer's call thread while the main thread waits, and the window
// shows for a call that waits longer than a moment. A benchmark of what the
// program does runs under the same window, installed for the benchmark's time
// with ProgramWaitWindow; its baseline runs without it.
//
// The window needs a widgets application: such a benchmark program starts
// with runProgramBenchmarks (offscreen when there is no screen).

#include "BenchmarkRatios.h"

#include "platform/db/ServerWait.h"
#include "src/core/connection/ui/ServerWaitForm.h"

#include <QApplication>

namespace wx::bench {

class ProgramWaitWindow {
public:
    ProgramWaitWindow()
    {
        m_previous = db::SetServerWaitHandler({});
        core::InstallServerWaitWindow({});
    }
    ~ProgramWaitWindow() { db::SetServerWaitHandler(std::move(m_previous)); }
    ProgramWaitWindow(const ProgramWaitWindow &) = delete;
    ProgramWaitWindow &operator=(const ProgramWaitWindow &) = delete;

private:
    db::ServerWaitHandler m_previous;
};

inline int runProgramBenchmarks(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv, printRatios);
}

} // namespace wx::bench
