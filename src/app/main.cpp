// The program's entry point: the single-instance guard, folders, window state and
// log, then the program's parts (Program) and the message loop.
#include "lib/base/AppDefaults.h"
#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/MemoryReuse.h"
#include "lib/widgets/GuardedApplication.h"
#include "lib/base/RegionalSettings.h"
#include "lib/base/StrUtils.h"
#include "lib/widgets/WindowStateStore.h"
#include "lib/base/TPackedLog.h"
#include "lib/base/TApplicationSupport.h"
#include "platform/db/OpenWait.h"
#include "platform/db/SharedEmbeddedEngine.h"
#include "platform/instance/SingleInstanceLock.h"
#include "src/app/Program.h"
#include "src/app/SingleInstance.h"

#include <memory>

namespace {

std::unique_ptr<wx::TPackedLog> openLog()
{
    wx::LogEnvironment environment;
    environment.dateSeparator = wx::RegionalSettings::current().dateSeparator;
    environment.timeSeparator = wx::RegionalSettings::current().timeSeparator;
    return std::make_unique<wx::TPackedLog>(QString(), QStringLiteral("WEXLOR10"), QString(), environment);
}

} // namespace

int main(int argc, char **argv)
{
    wx::KeepFreedMemoryForReuse();
    wx::GuardedApplication app(argc, argv);
    // Held until the process ends.
    wx::instance::SingleInstanceLock instanceLock;
    if (!wx::app::GuardSingleInstance(instanceLock, wx::commandLineArguments()))
        return 0;

    wx::InitAppDefaults(); // needs the application object to know the executable's folder
    // A local database stays open to the programs the program starts (the NBP downloader).
    wx::db::UseSharedEmbeddedEngine(wx::ApplicationSupport().CommonAppFolder() + QStringLiteral("firebird"));
    wx::OpenDesktopStore();
    QApplication::setApplicationName(QStringLiteral("Wexlor Wymiany Walut"));

    const std::unique_ptr<wx::TPackedLog> log = openLog();
    wx::setAppLog(log.get());

    int result = 1;
    {
        wx::app::Program program;
        bool started = false;
        wx::guardedCall(QStringLiteral("Start"), [&] { started = program.Start(); });
        // A termination signal during the start ends the program as the close does.
        if (program.Closing())
            result = 0;
        else
            result = started ? app.exec() : program.ExitCode();

        // Nothing writes to the log after the message loop; the program's parts go
        // at the end of this block, before the log object itself.
        wx::setAppLog(nullptr);
    }
    wx::CloseDesktopStore();
    // A database open given up (held by a program that stopped working) still
    // waits in the engine, whose shutdown would wait with it.
    wx::db::EndProcessIfAnOpenStillWaits(result);
    return result;
}
