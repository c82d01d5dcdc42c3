#include "lib/MessagePresenter.h"

#include "lib/ReplaceableGlobal.h"
#include "lib/WindowMessagePresenter.h"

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
