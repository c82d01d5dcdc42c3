#include "src/app/GiifOpeners.h"

#include "lib/base/TApplicationSupport.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/giif/ui/TGiifRejestrForm.h"
#include "src/trading/exports/TGiifPlugin.h"

namespace wx::app {

namespace {
// The program's settings, among them the obligated institution's identifier and NIP.
constexpr int kRightSettings = 6;
} // namespace

QString GiifExportFolder() { return ApplicationSupport().CommonDataFolder() + QStringLiteral("giif"); }

void RegisterGiifOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                         QWidget *mainWindow)
{
    openers.Register(core::ActionId::RejestrGiif, [&hub, &params, mainWindow] {
        if (!hub.Database)
            return false;
        giif::TGiifRejestrForm::ExportTransaction exportTransaction;
        if (hub.GiifPlugin) {
            exportTransaction = [&hub, &params](qint64 linkId) {
                return trading::ExportGiifTransaction(*hub.Database, params, hub.CsvData, *hub.GiifPlugin, linkId,
                                                      GiifExportFolder());
            };
        }
        const bool mayChangeSettings = hub.AccessRights && hub.AccessRights->HasRight(kRightSettings);
        giif::TGiifRejestrForm form(*hub.Database, params, mayChangeSettings, exportTransaction, mainWindow);
        form.exec();
        return true;
    });
}

} // namespace wx::app
