#pragma once
// What the main window opens of the GIIF register: "Rejestr wysłanych ", the
// register window with the hub's export into the program's GIIF folder.

#include <QString>

class QWidget;

namespace wx::core {
class ActionOpeners;
class TAppCenter;
class TAppParams;
} // namespace wx::core

namespace wx::app {

void RegisterGiifOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                         QWidget *mainWindow);

// The folder the export writes into: "giif" in the program's common data folder.
QString GiifExportFolder();

} // namespace wx::app
