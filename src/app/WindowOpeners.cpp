#include "src/app/WindowOpeners.h"

#include "src/core/TActionOpeners.h"
#include "src/core/TAppCenter.h"
#include "src/core/TAppParams.h"
#include "src/core/TKasjerzyForm.h"
#include "src/core/TWorkDayCalendar.h"
#include "src/trading/TKursyForm.h"
#include "src/trading/TWalutyForm.h"

namespace wx::app {

void RegisterWindowOpeners(core::TActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow)
{
    openers.Register(QStringLiteral("KursyWalut"), [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.CachedData || !hub.Storage || !hub.ExportHandler)
            return false;
        core::TWorkDayCalendar calendar(params, *hub.CachedData, *hub.Storage);
        trading::TKursyForm form(calendar, *hub.Database, params, *hub.ExportHandler, mainWindow);
        form.exec();
        return true;
    });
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
