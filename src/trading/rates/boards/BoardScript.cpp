/*
 * Runs a board's delivery program in one of two ways. A detached run is only checked for starting.
 * A waited run goes through RunAndWait, and each kind of abnormal end becomes the same warning
 * with its own log detail.
 */
#include "src/trading/rates/boards/BoardScript.h"

#include "lib/base/AppLog.h"
#include "src/core/helpers/WaitForProcess.h"
#include "src/trading/rates/boards/BoardNotice.h"

#include <QProcess>

namespace wx::trading {

namespace {

const QString kFailed = QStringLiteral("Wysłanie danych nie zakończyło się sukcesem.");

} // namespace

bool StartBoardScript(const QString &program, const QString &filePath, ScriptWait wait)
{
    if (wait == ScriptWait::No) {
        // A detached program's exit code is never seen; only a failure to start counts.
        if (core::StartDetached(program, {filePath}))
            return true;
        BoardWarning(kFailed, QStringLiteral("nie można uruchomić %1").arg(program));
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments({filePath});
    // The waiting window shows this text, and the process is stopped at the limit.
    switch (core::RunAndWait(process, {QStringLiteral("Wysyłanie danych do tablicy ..."), kBoardScriptLimitMs})) {
    case core::ProcessEnd::FailedToStart:
        BoardWarning(kFailed, QStringLiteral("nie można uruchomić %1: %2").arg(program, process.errorString()));
        return false;
    case core::ProcessEnd::TimedOut:
        // The limit is given in whole seconds: 60000 / 1000 = 60.
        BoardWarning(kFailed, QStringLiteral("%1 nie zakończył pracy w czasie %2 s i został zatrzymany")
                                  .arg(program)
                                  .arg(kBoardScriptLimitMs / 1000));
        return false;
    case core::ProcessEnd::Cancelled:
        BoardWarning(kFailed, QStringLiteral("%1 zatrzymany przez użytkownika").arg(program));
        return false;
    case core::ProcessEnd::Finished:
        break;
    }
    // A crash or a non-zero exit code is only logged, and the call still returns true.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        LogMsg(QStringLiteral("Tablica: %1 zakończył się kodem %2").arg(program).arg(process.exitCode()));
    return true;
}

} // namespace wx::trading
