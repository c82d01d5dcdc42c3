#pragma once
// The windows the main window's actions open, registered by action name. An
// action whose window is not registered here stays disabled.

namespace wx::core {
class TActionOpeners;
class TAppCenter;
class TAppParams;
} // namespace wx::core

class QWidget;

#include <functional>

namespace wx::app {

// `refreshCashDisplay` runs after the retail window has closed, so that the
// floating cash window shows the cash the transaction moved.
void RegisterWindowOpeners(core::TActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, std::function<void()> refreshCashDisplay);

} // namespace wx::app
