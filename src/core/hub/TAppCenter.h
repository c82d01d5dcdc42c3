#pragma once
// The service hub: the one place where the parts of the program find each other's
// services. It holds references to the services (not owning them unless adopted),
// reads the fiscal connection settings and keeps the fiscal-printer driver they
// name, reads the workstation's client options, and hands out receipt managers.
//
// Services are filled in three waves: at creation (rights, GDPR texts, and what
// the application adopts right after), by the connection data module (database,
// storage, cached data, NBP, day start, UDP listener) and by the main window.
// Whoever sets a reference to a service it owns clears it before the service goes.

#include "lib/fiscal/FiscalDriverRegistry.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "src/core/hub/IGiifPlugin.h"
#include "src/core/hub/IReceiptManager.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/hub/TKursyDllApi.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/hub/commoninft.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace wx {
class TApplicationSupport;
}

namespace wx::printing {
class TPrinterCodesHelper;
}

namespace wx::core {

class IStorageInterface;
class TAppParams;
class TDatabaseInfo;

class TAppCenter {
public:
    static constexpr auto kFiscalIniName = "fiskalna.ini";

    // Reads "fiskalna.ini" from the support folder and selects the fiscal printer
    // among the registered drivers, then gives the client options their file in the
    // client folder and loads it when it exists.
    explicit TAppCenter(const TApplicationSupport &folders, TIniOptions &iniOptions = core::IniOptions(),
                        const fiscal::FiscalDriverRegistry &fiscalDrivers = fiscal::FiscalDriverRegistry::instance(),
                        const ReceiptFactoryRegistry &receiptFactories = ReceiptFactoryRegistry::instance());
    ~TAppCenter();
    TAppCenter(const TAppCenter &) = delete;
    TAppCenter &operator=(const TAppCenter &) = delete;

    // Keeps a service alive until the hub goes; adopted services are destroyed in
    // the reverse order of adoption, after every reference has been cleared.
    template <typename T>
    T *Adopt(std::unique_ptr<T> service)
    {
        T *raw = service.get();
        m_adopted.emplace_back(std::shared_ptr<T>(std::move(service)));
        return raw;
    }

    // Service references, in the hub's order. Not owned.
    ILastTransactionInfo *LastTransaction = nullptr;
    IStorageInterface *Storage = nullptr;
    ICurrentPLNInfo *CurrentPLN = nullptr;
    ICashierInfo *CashierInfo = nullptr;
    IWorkDayInfo *WorkDayInfo = nullptr;
    IDBInfo *DBInfo = nullptr;
    IPOSInfo *POSInfo = nullptr;
    ICachedData *CachedData = nullptr;
    IAccessRights *AccessRights = nullptr;
    IRodoInformation *Rodo = nullptr;
    INBPImport *NBPImport = nullptr;
    INBPTableChecker *NBPTableChecker = nullptr;
    IDatabase *Database = nullptr;
    IDayStartup *DayStartup = nullptr;
    IExportHandler *ExportHandler = nullptr;
    ISystemTools *SystemTools = nullptr;
    IStyleRepository *StyleRepository = nullptr;
    IPrinterSetupActions *PrinterSetupActions = nullptr;
    printing::TPrinterCodesHelper *PrinterCodes = nullptr;
    IGlobalActions *GlobalActions = nullptr;
    IGiifPlugin *GiifPlugin = nullptr;
    ICsvData *CsvData = nullptr;
    IUdpListener *UdpListener = nullptr;
    // The database chosen at start.
    TDatabaseInfo *DatabaseInfo = nullptr;

    void SetDatabase(IDatabase *database) { Database = database; }
    ICachedData *GetCachedData() const { return CachedData; }

    // When set, the connection data module runs no after-connect checks (before a
    // database copy).
    bool SkipConnectChecks() const { return m_skipConnectChecks; }
    void SetSkipConnectChecks(bool skip) { m_skipConnectChecks = skip; }

    // The workstation's client options ("client-settings.ini").
    TIniOptions &IniOptions() const { return m_iniOptions; }

    // Fiscal printer: the settings of "fiskalna.ini", the chosen driver (nullptr
    // when the workstation has none) and its texts.
    const QString &FiscalIniFile() const { return m_fiscalIniFile; }
    const fiscal::TFiscalIniOptions &FiscalOptions() const { return m_fiscalOptions; }
    fiscal::IFiscalPrinter *FiscalPrinter() const { return m_fiscalPrinter; }
    const QString &FiscalPrinterInfo() const { return m_fiscalPrinterInfo; }
    const QString &FiscalPrinterName() const { return m_fiscalPrinterName; }
    void SetFiscalPrinterInfo(const QString &text) { m_fiscalPrinterInfo = text; }

    // The hub's driver for the vendor, made on first use from the registered
    // drivers and kept; nullptr for a vendor without a driver.
    fiscal::IFiscalPrinter *FindFiscalPrinter(const QString &vendor);
    // Chooses the driver the fiscal settings name (reading "fiskalna.ini" again
    // first when asked) and shows its texts in the status bar.
    void SelectFiscalPrinter(bool reread);

    // A new receipt manager of the layout with the given factory id; an id nobody
    // registered takes the first layout and logs it. std::logic_error "Brak
    // interfejsu do bazy danych." without the database service; std::out_of_range
    // when no layout is registered at all.
    std::unique_ptr<IReceiptManager> GetReceiptManager(int factoryId) const;
    // The layouts in id order, for the printer settings' list.
    const ReceiptFactoryRegistry &ReceiptFactories() const { return m_receiptFactories; }
    // The same for the layout the settings choose (setting 158).
    std::unique_ptr<IReceiptManager> GetReceiptManager(const TAppParams &params) const;

    // The rates client, made on first use: "nimbo/NimboClient.exe" beside the
    // executable when setting 144 is on, else "ratelink.exe"; later changes of the
    // setting leave the client made.
    TKursyDllApi &GetRateLink(const TAppParams &params);
    // The client made, nullptr before the first use.
    const TKursyDllApi *RateLink() const { return m_rateLink.get(); }

private:
    void clearReferences();

    TIniOptions &m_iniOptions;
    const fiscal::FiscalDriverRegistry &m_driverRegistry;
    const ReceiptFactoryRegistry &m_receiptFactories;
    bool m_skipConnectChecks = false;
    QString m_exeFolder;
    std::unique_ptr<TKursyDllApi> m_rateLink;

    QString m_fiscalIniFile;
    fiscal::TFiscalIniOptions m_fiscalOptions;
    std::vector<std::pair<QString, std::unique_ptr<fiscal::IFiscalPrinter>>> m_fiscalDrivers;
    fiscal::IFiscalPrinter *m_fiscalPrinter = nullptr;
    QString m_fiscalPrinterInfo;
    QString m_fiscalPrinterName;

    std::vector<std::shared_ptr<void>> m_adopted;
};

} // namespace wx::core
