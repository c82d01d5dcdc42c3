#include "src/core/hub/commoninft.h"

#include "lib/base/ReplaceableGlobal.h"

namespace wx::core {

namespace {
constinit ReplaceableGlobal<IStatusBarInfo> g_statusBarInfo;
}

IStatusBarInfo *StatusBarInfo()
{
    return g_statusBarInfo.installed();
}

void SetStatusBarInfo(IStatusBarInfo *statusBar)
{
    g_statusBarInfo.replace(statusBar);
}

} // namespace wx::core
