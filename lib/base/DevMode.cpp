/*
 * Looks for DEV after a "-" or "/" in the arguments.
 */
#include "lib/base/DevMode.h"

namespace wx {

bool IsDevMode(const QStringList &arguments)
{
    return HasCmdLineSwitch(QStringLiteral("DEV"), QStringLiteral("-/"), true, arguments);
}

} // namespace wx
