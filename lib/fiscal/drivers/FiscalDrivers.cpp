#include "lib/fiscal/drivers/FiscalDrivers.h"

#include "lib/base/AppLog.h"

#include "lib/fiscal/novitus/TPosnetNovitusFiscalPrinter.h"
#include "lib/fiscal/posnet/TPosnetPrinter.h"
#include "platform/fiscal/FiscalDevices.h"

namespace wx::fiscal {

namespace {

// The driver keeps a reference to the settings; the maker keeps them alive.
template <typename Driver, typename Device>
class DriverWithSettings : public Driver {
public:
    DriverWithSettings(std::shared_ptr<const IFiscalDriverSettings> program, std::unique_ptr<Device> device)
        : Driver(*program, std::move(device)), m_program(std::move(program))
    {
    }

private:
    std::shared_ptr<const IFiscalDriverSettings> m_program;
};

} // namespace

void RegisterFiscalDrivers(FiscalDriverRegistry &registry, std::shared_ptr<const IFiscalDriverSettings> program,
                           bool simulated, const QString &simulationFile)
{
    // Every receipt of a simulated device is recorded as fiscalised: the log
    // must show where such records came from.
    if (simulated)
        LogMsg(QStringLiteral("SYMULACJA drukarki fiskalnej ([FiscalSettings] SimulatedPrinter=1): paragony nie są "
                              "drukowane ani zapisywane w pamięci fiskalnej; wydruki trafiają do pliku ")
               + simulationFile);
    registry.Register(QString::fromLatin1(TPosnetNovitusFiscalPrinter::kVendor),
                      [program, simulated, simulationFile]() -> std::unique_ptr<IFiscalPrinter> {
                          return std::make_unique<DriverWithSettings<TPosnetNovitusFiscalPrinter, INovitusControl>>(
                              program, CreateNovitusControl(simulated, simulationFile));
                      });
    registry.Register(QString::fromLatin1(TPosnetPrinter::kVendor),
                      [program, simulated, simulationFile]() -> std::unique_ptr<IFiscalPrinter> {
                          return std::make_unique<DriverWithSettings<TPosnetPrinter, IPosnetLib>>(
                              program, CreatePosnetLib(simulated, simulationFile));
                      });
}

} // namespace wx::fiscal
