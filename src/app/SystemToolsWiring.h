#pragma once
// The system tools in the program: the hub's service over the program's
// connection, and the windows of "Narzędzia systemowe", "Archiwum" and
// "Stanowiska".

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace wx::core {
class ActionOpeners;
class TAppCenter;
class TAppParams;
class TdmMain;
} // namespace wx::core

namespace wx::tools {
class TSystemTools;
}

namespace wx::app {

std::unique_ptr<tools::TSystemTools> MakeSystemTools(core::TdmMain &dm, core::TAppCenter &hub,
                                                     core::TAppParams &params, const QString &computerName);

void RegisterSystemToolsOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                                QWidget *mainWindow, const QString &computerName, std::function<void()> refreshCash);

} // namespace wx::app
