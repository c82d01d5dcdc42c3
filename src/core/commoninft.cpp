#include "src/core/commoninft.h"

namespace wx::core {

namespace {
IStatusBarInfo *g_statusBarInfo = nullptr;
}

IStatusBarInfo *StatusBarInfo()
{
    return g_statusBarInfo;
}

void SetStatusBarInfo(IStatusBarInfo *statusBar)
{
    g_statusBarInfo = statusBar;
}

} // namespace wx::core
