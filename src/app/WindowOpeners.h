#pragma once
// The windows the main window's actions open, registered by action name. An
// action whose window is not registered here stays disabled.

namespace wx::core {
class TActionOpeners;
class TAppCenter;
class TAppParams;
} // namespace wx::core

class QWidget;

namespace wx::app {

void RegisterWindowOpeners(core::TActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow);

} // namespace wx::app
