// The drivers as the program registers them: without the vendors' components
// nothing is ever reported printed and the log says why; the simulated devices,
// chosen explicitly, write what a printer would print to their file.
#include "DriverFixture.h"

#include "lib/fiscal/drivers/FiscalDrivers.h"

#include <QTemporaryDir>

using namespace wx;
using namespace wx::fiscal;
using namespace wx::fiscal::test;

namespace {

class FiscalDriversTest : public DriverTest {
protected:
    // Each call builds a fresh registry and registers both drivers with their own new settings
    // object, not the fixture's program. It then creates a driver by vendor name. The connection
    // options are applied only when a driver comes back.
    std::unique_ptr<IFiscalPrinter> make(const char *vendor, bool simulated)
    {
        FiscalDriverRegistry registry;
        RegisterFiscalDrivers(registry, std::make_shared<ProgramSettings>(), simulated, simulationFile);
        auto driver = registry.Create(QString::fromLatin1(vendor));
        if (driver)
            driver->SetConnection(options);
        return driver;
    }
    // A sale (header kind 1) with one EUR line worth 45.00.
    TReceipt receipt() const
    {
        TReceipt result;
        fillHeader(result, 1);
        result.AddLine(line("EUR", "10", 4.5, "45.00"));
        return result;
    }
    // Reads the whole simulation file as UTF-8; a file never written reads as empty.
    QString simulated() const
    {
        QFile file(simulationFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    // Members start in the order they are declared, so dir exists before this path is taken from
    // it.
    QString simulationFile = dir.filePath(QStringLiteral("symulacja.txt"));
};

TEST_F(FiscalDriversTest, WithoutTheVendorsComponentsNothingIsPrintedAndTheLogSaysWhy)
{
    // Each expected log line names the component that vendor's driver lacks.
    const std::pair<const char *, const char *> vendors[] = {
        {"Novitus", "Nie otwarto portu drukarki brak sterownika OIC drukarek Novitus w tej wersji programu"},
        {"Posnet", "Drukarka fiskalna Posnet: brak biblioteki PosnetLib w tej wersji programu"}};
    for (const auto &[vendor, reason] : vendors) {
        SCOPED_TRACE(vendor);
        const auto driver = make(vendor, false);
        ASSERT_TRUE(driver);
        // Each call reports false without throwing.
        EXPECT_FALSE(driver->PrintReceipt(receipt()));
        EXPECT_FALSE(driver->PrintConfirmation(receipt()));
        QList<TStawkaVat> rates;
        EXPECT_FALSE(driver->VatTaxes(rates));
        EXPECT_TRUE(loggedLine(QString::fromUtf8(reason))) << qPrintable(logged().join('\n'));
    }
    // No message box is shown, and neither a simulation file nor a simulation log line appears.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(QFile::exists(simulationFile));
    EXPECT_TRUE(logged().filter(QStringLiteral("SYMULACJA")).isEmpty());
}

TEST_F(FiscalDriversTest, TheSimulatedDevicesWriteWhatTheyWouldPrintAndTheLogSaysSoEachTime)
{
    const auto simulationLines = [this] { return logged().filter(QStringLiteral("SYMULACJA drukarki fiskalnej")); };
    // Vendor names match without case: novitus creates the Novitus driver.
    const auto novitus = make("novitus", true);
    // Creating the driver alone writes one log line that names the SimulatedPrinter setting and
    // ends with the file's path.
    ASSERT_EQ(simulationLines().size(), 1);
    EXPECT_TRUE(simulationLines().first().contains(QStringLiteral("SimulatedPrinter=1")));
    EXPECT_TRUE(simulationLines().first().endsWith(simulationFile));
    ASSERT_TRUE(novitus);
    EXPECT_TRUE(novitus->PrintReceipt(receipt()));
    // The receipt line is written as name|rate letter|value|unit|quantity|price; G follows from
    // the settings' default VAT index.
    EXPECT_TRUE(simulated().contains("EUR sprzedaż|G|45.00|szt|10|4.5"));
    EXPECT_TRUE(novitus->PrintConfirmation(receipt()));
    EXPECT_TRUE(simulated().contains("POTWIERDZENIE SPRZEDAŻY DEWIZ"));

    const auto posnet = make("Posnet", true);
    ASSERT_TRUE(posnet);
    EXPECT_TRUE(posnet->PrintReceipt(receipt()));
    EXPECT_TRUE(simulated().contains("trend to4500"));
    EXPECT_TRUE(posnet->PrintConfirmation(receipt()));
    EXPECT_TRUE(simulated().contains("formend fn200"));

    // One line at each start and one at every printout, receipts by their number.
    const QStringList lines = simulationLines();
    // Six lines: one for each driver created (0 and 3) and one for each of the four printouts.
    ASSERT_EQ(lines.size(), 6) << qPrintable(lines.join('\n'));
    // Each simulated device numbers its receipts from 1.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("paragon fiskalny nr 1")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("wydruk niefiskalny")));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("paragon fiskalny nr 1 (to4500)")));
    EXPECT_TRUE(lines[5].contains(QStringLiteral("wydruk niefiskalny")));
    // Every printout line ends by saying nothing was stored in fiscal memory.
    for (int i : {1, 2, 4, 5})
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("nic nie zapisano w pamięci fiskalnej."))) << qPrintable(lines[i]);
}

} // namespace
