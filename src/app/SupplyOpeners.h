#pragma once
// The currency supply, outflow and their history windows, opened by the main
// window's "Zasilenie dewiz", "Odprowadzenie dewiz" and "Historia zasileń i
// odprowadzeń", with the report launchers and the fiscal printer they use.

#include "src/app/WindowOpeners.h"

namespace wx::app {

void RegisterSupplyOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, const SharedDataHooks &shared);

} // namespace wx::app
