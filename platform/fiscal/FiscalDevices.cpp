#include "platform/fiscal/FiscalDevices.h"

#include "platform/fiscal/MissingVendorComponent.h"
#include "platform/fiscal/SimulatedNovitusControl.h"
#include "platform/fiscal/SimulatedPosnetLib.h"

namespace wx::fiscal {

QString simulationFileName()
{
    return QStringLiteral("drukarka-fiskalna-symulacja.txt");
}

std::unique_ptr<INovitusControl> CreateNovitusControl(bool simulated, const QString &simulationFile)
{
    if (simulated)
        return std::make_unique<SimulatedNovitusControl>(SimulationOutput(simulationFile));
    return std::make_unique<MissingNovitusControl>();
}

std::unique_ptr<IPosnetLib> CreatePosnetLib(bool simulated, const QString &simulationFile)
{
    if (simulated)
        return std::make_unique<SimulatedPosnetLib>(SimulationOutput(simulationFile));
    return std::make_unique<MissingPosnetLib>();
}

} // namespace wx::fiscal
