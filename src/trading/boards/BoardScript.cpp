#include "src/trading/boards/BoardScript.h"

#include "lib/base/AppLog.h"
#include "src/trading/boards/BoardNotice.h"

#include <QProcess>

namespace wx::trading {

namespace {

const QString kFailed = QStringLiteral("Wysłanie danych nie zakończyło się sukcesem.");

} // namespace

bool StartBoardScript(const QString &program, const QString &filePath, ScriptWait wait)
{
    if (wait == ScriptWait::No) {
        if (QProcess::startDetached(program, {filePath}))
            return true;
        BoardWarning(kFailed, QStringLiteral("nie można uruchomić %1").arg(program));
        return false;
    }
    QProcess process;
    process.start(program, {filePath});
    if (!process.waitForStarted(-1)) {
        BoardWarning(kFailed, QStringLiteral("nie można uruchomić %1: %2").arg(program, process.errorString()));
        return false;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        LogMsg(QStringLiteral("Tablica: %1 zakończył się kodem %2").arg(program).arg(process.exitCode()));
    return true;
}

} // namespace wx::trading
