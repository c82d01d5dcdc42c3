#pragma once
// The vendors' fiscal-printer components as this build has them. The Novitus
// control and the Posnet library are outside programs that this build does not
// carry: without them every connection fails and the reason is logged, so that
// nothing is ever taken for fiscalised. The simulated devices stand in only when
// the machine settings ask for them explicitly, for trying the program; they then
// write what a printer would print to the simulation file.

#include "platform/fiscal/INovitusControl.h"
#include "platform/fiscal/IPosnetLib.h"

#include <QString>

#include <memory>

namespace wx::fiscal {

// The simulation file's name in the log folder.
QString simulationFileName();

// The simulated device writing to `simulationFile` when `simulated`, else the
// missing vendor component.
std::unique_ptr<INovitusControl> CreateNovitusControl(bool simulated, const QString &simulationFile);
std::unique_ptr<IPosnetLib> CreatePosnetLib(bool simulated, const QString &simulationFile);

} // namespace wx::fiscal
