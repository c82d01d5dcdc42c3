#include "lib/MessagePresenter.h"

#include "lib/WindowMessagePresenter.h"

namespace wx {

namespace {
MessagePresenter *g_installed = nullptr; // messages are shown from the GUI thread only
}

MessagePresenter &messagePresenter()
{
    if (g_installed)
        return *g_installed;
    static WindowMessagePresenter windows;
    return windows;
}

MessagePresenter *setMessagePresenter(MessagePresenter *presenter)
{
    MessagePresenter *previous = g_installed;
    g_installed = presenter;
    return previous;
}

} // namespace wx
