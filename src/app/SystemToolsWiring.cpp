#include "src/app/SystemToolsWiring.h"

#include "lib/base/AppLog.h"
#include "lib/widgets/FolderDialog.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/connection/ConnectChecks.h"
#include "src/core/connection/TdmMain.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/settings/TAppParams.h"
#include "src/tools/TSystemTools.h"
#include "src/tools/ui/TArchiwumForm.h"
#include "src/tools/ui/TSysToolsForm.h"
#include "src/tools/ui/TTerminaleForm.h"

#include <QCoreApplication>

namespace wx::app {

std::unique_ptr<tools::TSystemTools> MakeSystemTools(core::TdmMain &dm, core::TAppCenter &hub,
                                                     core::TAppParams &params, const QString &computerName)
{
    const registry::MachineSettings &machine = registry::machineSettings();
    tools::TSystemTools::Setup setup;
    setup.connection = dm.Settings().connection;
    setup.computerName = computerName;
    setup.backupTool = machine.backupTool();
    setup.backupToolAlternative = machine.backupToolAlternative();
    setup.transferTarget = machine.transferTarget();
    setup.serverUser = machine.serverUser();
    setup.serverPassword = machine.serverPassword();

    tools::TSystemTools::Hooks hooks;
    hooks.closeConnection = [&dm, computerName](bool reopened) {
        // A connection closed for good leaves the workstation marked as stopped,
        // as the program's end would have.
        if (!reopened && dm.IsConnected()) {
            try {
                core::ConnectChecks(dm).MarkWorkstationStopped(computerName);
            } catch (const std::exception &e) {
                LogException(nullptr, e, QStringLiteral("MarkWorkstationStopped"));
            }
        }
        dm.GetConnection().close();
    };
    hooks.openConnection = [&dm] { dm.Reconnect(); };
    hooks.showInfo = [](const QString &text) { core::ShowInfo(text); };
    hooks.hideInfo = [] { core::HideInfo(); };
    hooks.chooseFolder = [](QString &folder) {
        return SelectFolder(folder, nullptr, QStringLiteral("Wskaż miejsce składowania kopii:"));
    };
    hooks.quitApplication = [] { QCoreApplication::quit(); };
    hooks.hasRight = [&hub](int right) { return hub.AccessRights && hub.AccessRights->HasRight(right); };
    return std::make_unique<tools::TSystemTools>(dm, params, std::move(setup), std::move(hooks));
}

void RegisterSystemToolsOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                                QWidget *mainWindow, const QString &computerName, std::function<void()> refreshCash)
{
    openers.Register(core::ActionId::SysTools, [&hub, mainWindow, refreshCash] {
        if (!hub.Database || !hub.SystemTools)
            return false;
        tools::SysToolsRunner::Hooks hooks;
        hooks.showInfo = [](const QString &text) { core::ShowInfo(text); };
        hooks.hideInfo = [] { core::HideInfo(); };
        hooks.refreshCash = refreshCash;
        tools::TSysToolsForm form(*hub.Database, *hub.SystemTools, std::move(hooks), mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::Archive, [&params, mainWindow, computerName] {
        tools::TArchiwumForm form(params, computerName, [](QString &folder) { return SelectFolder(folder); },
                                  mainWindow);
        return form.exec() == QDialog::Accepted;
    });
    openers.Register(core::ActionId::Stanowiska, [&hub, mainWindow, computerName] {
        if (!hub.Database)
            return false;
        tools::TTerminaleForm form(*hub.Database, computerName, mainWindow);
        form.exec();
        return true;
    });
}

} // namespace wx::app
