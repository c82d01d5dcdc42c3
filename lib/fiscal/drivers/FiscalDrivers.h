#pragma once
// Registers the Novitus and Posnet drivers. Each driver made later reads the
// program's settings through `program` (kept, so it must outlive the drivers) and
// talks to its vendor's component, or to the simulated device when `simulated`
// (then what a printer would print goes to `simulationFile`).

#include "lib/fiscal/FiscalDriverRegistry.h"
#include "lib/fiscal/IFiscalDriverSettings.h"

#include <memory>

namespace wx::fiscal {

void RegisterFiscalDrivers(FiscalDriverRegistry &registry, std::shared_ptr<const IFiscalDriverSettings> program,
                           bool simulated, const QString &simulationFile);

} // namespace wx::fiscal
