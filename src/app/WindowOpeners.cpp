#include "src/app/WindowOpeners.h"

#include "src/core/TActionOpeners.h"
#include "src/core/TAppCenter.h"
#include "src/core/TAppParams.h"
#include "src/core/TKasjerzyForm.h"
#include "src/trading/TWalutyForm.h"

namespace wx::app {

void RegisterWindowOpeners(core::TActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow)
{
    openers.Register(QStringLiteral("acCurrencies"), [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.Storage)
            return false;
        trading::TWalutyForm form(*hub.Database, *hub.Storage, [&params] { return params.WorkDate(); }, mainWindow);
        form.exec();
        return true;
    });
    openers.Register(QStringLiteral("acCashiers"), [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.AccessRights)
            return false;
        core::TKasjerzyForm form(*hub.Database, params, *hub.AccessRights, mainWindow);
        form.exec();
        return true;
    });
}

} // namespace wx::app
