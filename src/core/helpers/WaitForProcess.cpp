#include "src/core/helpers/WaitForProcess.h"

#include <QEventLoop>
#include <QProcess>

namespace wx::core {

bool StartAndWait(QProcess &process)
{
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    // A start that failed at once has told so already.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !failedToStart;
}

} // namespace wx::core
