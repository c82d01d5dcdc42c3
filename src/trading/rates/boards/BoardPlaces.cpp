/*
 * Fills BoardPlaces from the program's folders, the application support folders and the machine
 * settings.
 */
#include "src/trading/rates/boards/BoardPlaces.h"

#include "lib/base/TApplicationSupport.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/TextBoardFile.h"

namespace wx::trading {

BoardPlaces BoardPlaces::Standard(const core::TAppParams &params)
{
    const registry::MachineSettings &machine = registry::machineSettings();
    BoardPlaces places;
    places.appFolder = params.Folders().AppFolder();
    places.supportFolder = ApplicationSupport().SupportFolder();
    // TextBoardFilePath combines the machine's board file setting with the common data folder.
    places.textBoardFile = TextBoardFilePath(machine.boardFile(), ApplicationSupport().CommonDataFolder());
    // An empty library setting falls back to "libeland.so" in the program folder.
    places.elandLibrary = machine.elandLibrary().isEmpty() ? places.appFolder + QStringLiteral("libeland.so")
                                                           : machine.elandLibrary();
    return places;
}

} // namespace wx::trading
