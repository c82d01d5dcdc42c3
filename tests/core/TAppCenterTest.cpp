/*
 * Tests TAppCenter, the hub built from the application folders, the client ini options and the
 * registries of fiscal drivers and receipt layouts. Fiscal printer selection reads fiskalna.ini
 * and makes the registered driver of the named vendor once. It hands that driver the hub's own
 * fiscal options and writes the printer's model and name to whatever status bar is installed.
 * Other tests cover client settings, the rights and GDPR text services, destruction of adopted
 * objects, choosing a receipt layout by id, and choosing the rates client once per hub. The
 * fixture registers only a Posnet driver and counts how many it makes.
 */
#include "src/core/hub/TAppCenter.h"

#include "AppFolders.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"

#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

// A driver that answers with fixed texts and records what the hub told it.
class RecordingPrinter : public fiscal::IFiscalPrinter {
public:
    explicit RecordingPrinter(QString vendor) : vendor(std::move(vendor)) {}

    // Keeps the address of the options it was given, so a test can check that the hub passed its
    // own FiscalOptions object.
    void SetConnection(const fiscal::TFiscalIniOptions &options) override { connection = &options; }
    void SyncClock() override {}
    void PrintDailyReport() override {}
    void PrintPeriodicReport(int, const QDate &, const QDate &) override {}
    QString GetPrinterName() override { return vendor + QStringLiteral("-001"); }
    bool VatTaxes(QList<fiscal::TStawkaVat> &) override { return false; }
    QString GetPrinterInfo() override { return QStringLiteral("Model 2.0"); }
    bool PrintReceipt(const fiscal::TReceipt &) override { return true; }
    bool PrintConfirmation(const fiscal::TReceipt &) override { return true; }
    bool SupportsFreePrintouts() override { return true; }
    void LogBegin() override {}
    void LogEnd() override {}

    QString vendor;
    const fiscal::TFiscalIniOptions *connection = nullptr;
};

class RecordingStatusBar : public IStatusBarInfo {
public:
    // Installs itself as the status bar on construction and removes itself on destruction, so each
    // bar collects only texts from its own lifetime.
    RecordingStatusBar() { SetStatusBarInfo(this); }
    ~RecordingStatusBar() override { SetStatusBarInfo(nullptr); }
    void SetStatusText(const QString &text) override { texts << text; }
    QStringList texts;
};

class AppCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drivers.Register(QStringLiteral("Posnet"), [this] {
            ++driversMade;
            return std::make_unique<RecordingPrinter>(QStringLiteral("Posnet"));
        });
    }

    void writeFiscalIni(const QByteArray &text) { AppFolders::write(folders.folders().SupportFile("fiskalna.ini"), text); }
    // Each new hub reads the files as they are at that moment, so tests write ini files before
    // calling this.
    std::unique_ptr<TAppCenter> makeHub() { return std::make_unique<TAppCenter>(folders.folders(), options, drivers, receipts); }

    AppFolders folders;
    TIniOptions options;
    fiscal::FiscalDriverRegistry drivers;
    ReceiptFactoryRegistry receipts;
    int driversMade = 0;
};

TEST_F(AppCenterTest, WithoutFiscalSettingsThereIsNoPrinter)
{
    const auto hub = makeHub();
    EXPECT_EQ(hub->FiscalPrinter(), nullptr);
    EXPECT_TRUE(hub->FiscalPrinterInfo().isEmpty());
    EXPECT_TRUE(hub->FiscalPrinterName().isEmpty());
    EXPECT_EQ(hub->FiscalIniFile(), folders.folders().SupportFile("fiskalna.ini"));
    // With no fiskalna.ini the options fall back to vendor Novitus, yet no driver is made.
    EXPECT_EQ(hub->FiscalOptions().Vendor, "Novitus");
    EXPECT_EQ(driversMade, 0);
}

TEST_F(AppCenterTest, VendorWithoutDriverMeansNoPrinter)
{
    // "Novitus" is a real vendor, but no driver of it is registered here; "Elzab" has none at all.
    for (const QByteArray &vendor : {QByteArray("Novitus"), QByteArray("Elzab"), QByteArray("")}) {
        // Even with the printer turned on, a vendor without a registered driver leaves no printer,
        // and the status bar gets a single empty text.
        writeFiscalIni("[Vendor]\nValue=" + vendor + "\nUsePrinter=1\n");
        RecordingStatusBar statusBar;
        const auto hub = makeHub();
        EXPECT_EQ(hub->FiscalPrinter(), nullptr) << vendor.constData();
        EXPECT_TRUE(hub->FiscalPrinterInfo().isEmpty());
        EXPECT_TRUE(hub->FiscalPrinterName().isEmpty());
        EXPECT_EQ(statusBar.texts, QStringList{QString()});
    }
    EXPECT_EQ(driversMade, 0);
}

TEST_F(AppCenterTest, NamedDriverIsMadeOnceAndShownInTheStatusBar)
{
    // The driver is expected to see the Network section's IP through the options the hub hands it.
    writeFiscalIni("[Vendor]\nValue=Posnet\nUsePrinter=1\n[Connection]\nValue=2\n[Network]\nIP=10.0.0.7\n");
    RecordingStatusBar statusBar;
    const auto hub = makeHub();

    auto *printer = dynamic_cast<RecordingPrinter *>(hub->FiscalPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->connection, &hub->FiscalOptions());
    EXPECT_EQ(printer->connection->IP, "10.0.0.7");
    EXPECT_EQ(hub->FiscalPrinterInfo(), "Model 2.0");
    EXPECT_EQ(hub->FiscalPrinterName(), "Posnet-001");
    // The status text joins the printer info and the name with a space.
    EXPECT_EQ(statusBar.texts.last(), "Model 2.0 Posnet-001");

    // A second selection of the same vendor keeps the driver.
    hub->SelectFiscalPrinter(true);
    // Reselecting the same vendor keeps the same driver object. Lookup by vendor ignores letter
    // case, and only one driver was ever made.
    EXPECT_EQ(hub->FiscalPrinter(), printer);
    EXPECT_EQ(hub->FindFiscalPrinter(QStringLiteral("posnet")), printer);
    EXPECT_EQ(driversMade, 1);
}

TEST_F(AppCenterTest, TurningThePrinterOffClearsItsTexts)
{
    writeFiscalIni("[Vendor]\nValue=Posnet\nUsePrinter=1\n");
    RecordingStatusBar statusBar;
    const auto hub = makeHub();
    ASSERT_NE(hub->FiscalPrinter(), nullptr);

    writeFiscalIni("[Vendor]\nValue=Posnet\nUsePrinter=0\n");
    hub->SelectFiscalPrinter(false); // not read again: still on
    EXPECT_NE(hub->FiscalPrinter(), nullptr);
    // Selecting with true rereads the ini, finds the printer turned off, and clears the printer,
    // its texts and the status bar.
    hub->SelectFiscalPrinter(true);
    EXPECT_EQ(hub->FiscalPrinter(), nullptr);
    EXPECT_TRUE(hub->FiscalPrinterInfo().isEmpty());
    EXPECT_TRUE(hub->FiscalPrinterName().isEmpty());
    EXPECT_EQ(statusBar.texts.last(), QString());
}

TEST_F(AppCenterTest, ReadsTheClientSettingsWhenPresent)
{
    {
        const auto hub = makeHub();
        EXPECT_EQ(options.FileName(), folders.folders().ClientFile("client-settings.ini"));
        // Without the client file, UseTerminalNo stays -1.
        EXPECT_EQ(options.UseTerminalNo, -1);
    }
    // The second hub reads the file written meanwhile into the same TIniOptions object the fixture
    // owns.
    AppFolders::write(folders.folders().ClientFile("client-settings.ini"), "[customer]\nUseTerminalNo=5\nViewMode=1\n");
    const auto hub = makeHub();
    EXPECT_EQ(&hub->IniOptions(), &options);
    EXPECT_EQ(options.UseTerminalNo, 5);
    EXPECT_TRUE(options.ViewMode);
}

TEST_F(AppCenterTest, OffersRightsAndGdprTextsFromTheStart)
{
    AppFolders::write(folders.folders().ClientFile("rodo.txt"), "Administratorem danych jest kantor.\r\nDrugi wiersz\r\n");
    const auto hub = makeHub();
    ASSERT_NE(hub->AccessRights, nullptr);
    EXPECT_FALSE(hub->AccessRights->HasRight(1));
    ASSERT_NE(hub->Rodo, nullptr);
    // GetRodoText(false) returns the text file's contents unchanged; with true it is empty here.
    EXPECT_EQ(hub->Rodo->GetRodoText(false), "Administratorem danych jest kantor.\r\nDrugi wiersz\r\n");
    EXPECT_TRUE(hub->Rodo->GetRodoText(true).isEmpty());

    QStringList lines{QStringLiteral("kept")};
    // LoadRodoText with true leaves the list as it was. With false it replaces the list with the
    // file's lines, CR LF removed.
    hub->Rodo->LoadRodoText(lines, true);
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
    hub->Rodo->LoadRodoText(lines, false);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Administratorem danych jest kantor."), QStringLiteral("Drugi wiersz")}));
}

TEST_F(AppCenterTest, GdprTextIsReadInCodePage1250)
{
    // The bytes are expected to decode, as code page 1250, into the text compared below.
    AppFolders::write(folders.folders().ClientFile("rodo.txt"), QByteArray("Zgoda na przetwarzanie: \xb3\xf3\x64\x9f"));
    const auto hub = makeHub();
    EXPECT_EQ(hub->Rodo->GetRodoText(false), QStringLiteral("Zgoda na przetwarzanie: łódź"));
}

TEST_F(AppCenterTest, AdoptedServicesGoInReverseOrder)
{
    struct Tracked {
        Tracked(QStringList &log, QString name) : log(log), name(std::move(name)) {}
        ~Tracked() { log << name; }
        QStringList &log;
        QString name;
    };
    QStringList destroyed;
    {
        const auto hub = makeHub();
        hub->Adopt(std::make_unique<Tracked>(destroyed, QStringLiteral("first")));
        hub->Adopt(std::make_unique<Tracked>(destroyed, QStringLiteral("second")));
    }
    // Adopted objects are destroyed with the hub, the last one adopted first.
    EXPECT_EQ(destroyed, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
}

// Receipt layouts: a factory per layout, found by the id the settings keep.
class NamedManager : public IReceiptManager {
public:
    explicit NamedManager(int id) : id(id) {}
    void PrintTransaction(bool, qint64) override {}
    int id;
};

class NumberedFactory : public TReceiptManagerFactoryBase {
public:
    explicit NumberedFactory(int id) : m_id(id) {}
    int GetId() const override { return m_id; }
    QString GetCaption() const override { return QStringLiteral("Układ %1").arg(m_id); }
    std::unique_ptr<IReceiptManager> CreateManager(IDatabase &) const override
    {
        return std::make_unique<NamedManager>(m_id);
    }

private:
    int m_id;
};

TEST_F(AppCenterTest, ReceiptManagerComesFromTheFactoryOfTheChosenId)
{
    for (int id : {2, 0, 1})
        receipts.Register(std::make_unique<NumberedFactory>(id));
    const auto hub = makeHub();

    try {
        // Asking for a receipt manager before SetDatabase throws logic_error with this message.
        hub->GetReceiptManager(1);
        FAIL() << "a receipt manager needs the database";
    } catch (const std::logic_error &e) {
        EXPECT_STREQ(e.what(), "Brak interfejsu do bazy danych.");
    }

    AttachedDatabase database(db::ConnectionParams{}); // never connected: the managers only keep it
    hub->SetDatabase(&database);
    for (int id : {0, 1, 2}) {
        const auto manager = hub->GetReceiptManager(id);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(static_cast<NamedManager &>(*manager).id, id);
    }
    // An id nobody registered (a layout gone, or one of an id with a gap before
    // it) prints in the first layout, and the log says so.
    TemporaryAppLog log;
    // Id 7 has no factory, so the factory with the lowest id, 0, is used and the log names the
    // missing id.
    EXPECT_EQ(static_cast<NamedManager &>(*hub->GetReceiptManager(7)).id, 0);
    EXPECT_TRUE(log.texts().join('\n').contains(QStringLiteral("Brak wydruku o identyfikatorze 7")));
}

TEST_F(AppCenterTest, ReceiptFactoriesAreFoundByIdEvenWithAGap)
{
    for (int id : {5, 0})
        receipts.Register(std::make_unique<NumberedFactory>(id));
    const auto hub = makeHub();
    AttachedDatabase database(db::ConnectionParams{});
    hub->SetDatabase(&database);
    // Ids are looked up by value, not used as positions: 5 finds its own factory though only two
    // are registered.
    EXPECT_EQ(static_cast<NamedManager &>(*hub->GetReceiptManager(5)).id, 5);
}

TEST_F(AppCenterTest, WithoutAnyLayoutThereIsNothingToPrintIn)
{
    const auto hub = makeHub();
    AttachedDatabase database(db::ConnectionParams{});
    hub->SetDatabase(&database);
    // With no factory registered there is no layout to fall back on, so even id 0 throws
    // out_of_range.
    EXPECT_THROW(hub->GetReceiptManager(0), std::out_of_range);
}

TEST_F(AppCenterTest, SettingsChooseTheReceiptLayout)
{
    for (int id : {0, 1, 2})
        receipts.Register(std::make_unique<NumberedFactory>(id));
    QTemporaryDir appDir;
    TAppParams params(appDir.path());
    const auto hub = makeHub();
    AttachedDatabase database(db::ConnectionParams{});
    hub->SetDatabase(&database);

    params.Param(param::kReceiptFactoryId).SetAsInteger(2);
    // This overload reads the layout id from the settings, here 2, and uses that factory.
    EXPECT_EQ(static_cast<NamedManager &>(*hub->GetReceiptManager(params)).id, 2);
}

TEST_F(AppCenterTest, RatesClientIsChosenOnceBySetting144)
{
    QTemporaryDir appDir;
    TAppParams params(appDir.path());
    params.Param(param::kUseNimboClient).SetAsBoolean(true);
    const auto hub = makeHub();

    // The first call picks the Nimbo client from the setting: its exe path under the exe folder,
    // the client flag on, and no such file present.
    TKursyDllApi &client = hub->GetRateLink(params);
    EXPECT_EQ(client.FileName(), folders.folders().ExeFolder() + "nimbo/NimboClient.exe");
    EXPECT_TRUE(client.ClientFlag());
    EXPECT_FALSE(client.Exists());

    params.Param(param::kUseNimboClient).SetAsBoolean(false);
    // Turning the setting off later returns the same object with the same file; the choice is made
    // once per hub.
    EXPECT_EQ(&hub->GetRateLink(params), &client);
    EXPECT_TRUE(hub->GetRateLink(params).FileName().endsWith("nimbo/NimboClient.exe"));

    const auto other = makeHub();
    // A new hub, reading the setting as off, picks ratelink.exe without the client flag.
    EXPECT_EQ(other->GetRateLink(params).FileName(), folders.folders().ExeFolder() + "ratelink.exe");
    EXPECT_FALSE(other->GetRateLink(params).ClientFlag());
}

TEST(ReceiptFactoryRegistryTest, KeepsIdOrderAndRefusesDuplicatesAndBadIndexes)
{
    ReceiptFactoryRegistry registry;
    for (int id : {5, 0, 3})
        registry.Register(std::make_unique<NumberedFactory>(id));
    // Registered out of order, the factories come back sorted by id.
    ASSERT_EQ(registry.Count(), 3);
    EXPECT_EQ(registry.At(0).GetId(), 0);
    EXPECT_EQ(registry.At(1).GetId(), 3);
    EXPECT_EQ(registry.At(2).GetId(), 5);

    // A duplicate id throws invalid_argument, and the registry stays at three.
    EXPECT_THROW(registry.Register(std::make_unique<NumberedFactory>(3)), std::invalid_argument);
    EXPECT_EQ(registry.Count(), 3);

    // Both a negative index and one equal to Count throw out_of_range with the same message.
    for (int index : {-1, 3}) {
        try {
            registry.At(index);
            FAIL() << index;
        } catch (const std::out_of_range &e) {
            EXPECT_STREQ(e.what(), "Indeks dla ReceiptFactories poza zakresem");
        }
    }
}

} // namespace
