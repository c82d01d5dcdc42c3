#include "lib/base/MessagePresenter.h"

#include "lib/base/ReplaceableGlobal.h"
#include "lib/widgets/WindowMessagePresenter.h"

namespace wx {

namespace {
constinit ReplaceableGlobal<MessagePresenter> g_installed; // messages are shown from the GUI thread only
}

MessagePresenter &messagePresenter()
{
    return g_installed.orDefault([]() -> MessagePresenter & {
        static WindowMessagePresenter windows;
        return windows;
    });
}

MessagePresenter *setMessagePresenter(MessagePresenter *presenter)
{
    return g_installed.replace(presenter);
}

} // namespace wx
