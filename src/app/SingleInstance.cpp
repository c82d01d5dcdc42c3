#include "src/app/SingleInstance.h"

#include "lib/base/OvMsgBox.h"
#include "lib/base/StrUtils.h"
#include "platform/instance/SingleInstanceLock.h"

#include <cstdio>

namespace wx::app {

namespace {
const QString kSwitchChars = QStringLiteral("-/");
} // namespace

bool GuardSingleInstance(instance::SingleInstanceLock &lock, const QStringList &arguments, int restartWaitMs)
{
    if (HasCmdLineSwitch(QStringLiteral("m"), kSwitchChars, true, arguments))
        return true;
    const bool restart = HasCmdLineSwitch(QStringLiteral("r"), kSwitchChars, true, arguments);
    // A restart must not run beside the old instance: both would write the
    // workstation's state while the old one shuts down.
    if (restart ? lock.WaitForLock(restartWaitMs) : lock.TryLock())
        return true;
    const QString refusal = QStringLiteral("Aplikacja jest już uruchomiona !");
    std::fprintf(stderr, "%s\n", refusal.toLocal8Bit().constData());
    std::fflush(stderr);
    MsgDlg(refusal, MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
    return false;
}

} // namespace wx::app
