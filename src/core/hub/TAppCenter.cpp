/*
 * Implements the service hub. The constructor adopts the rights and GDPR services, loads the
 * fiscal settings and picks the printer driver, then points the client options at their file.
 * Fiscal drivers are created through the driver registry at most once per vendor and kept.
 * SelectFiscalPrinter chooses among them and updates the status-bar text. Receipt managers are
 * made fresh on each request, falling back to the first layout, and the rates client is built once
 * on first use. The destructor clears the references first, then drops the drivers, the rates
 * client and the adopted services.
 */
#include "src/core/hub/TAppCenter.h"

#include "lib/base/AppLog.h"
#include "lib/base/TApplicationSupport.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/office/TTRodoHandler.h"
#include "src/core/cashiers/TUprawnienia.h"

#include <QFileInfo>

#include <stdexcept>

namespace wx::core {

TAppCenter::TAppCenter(const TApplicationSupport &folders, TIniOptions &iniOptions,
                       const fiscal::FiscalDriverRegistry &fiscalDrivers,
                       const ReceiptFactoryRegistry &receiptFactories)
    : m_iniOptions(iniOptions),
      m_driverRegistry(fiscalDrivers),
      m_receiptFactories(receiptFactories),
      m_exeFolder(folders.ExeFolder())
{
    // Adopt keeps ownership in the hub and returns the raw pointer that the reference field holds.
    AccessRights = Adopt(std::make_unique<TUprawnienia>());
    Rodo = Adopt(std::make_unique<TTRodoHandler>(folders.ClientFolder()));

    m_fiscalIniFile = folders.SupportFile(QString::fromLatin1(kFiscalIniName));
    m_fiscalOptions.LoadFromFile(m_fiscalIniFile);
    // false: the file was just read, so it is not read a second time.
    SelectFiscalPrinter(false);

    m_iniOptions.SetFileName(folders.ClientFile(QString::fromLatin1(TIniOptions::kFileName)));
    // A missing file is not loaded, and the options keep the values they already have.
    if (QFileInfo::exists(m_iniOptions.FileName()))
        m_iniOptions.LoadFromFile();
}

TAppCenter::~TAppCenter()
{
    // References go first, so nothing reaches an adopted service through the hub while it is being
    // destroyed.
    clearReferences();
    // The chosen printer points into m_fiscalDrivers, so it is cleared before those drivers are
    // destroyed.
    m_fiscalPrinter = nullptr;
    m_fiscalDrivers.clear();
    m_rateLink.reset();
    // Popping from the back destroys the adopted services in the reverse order of adoption; clear
    // would not fix the order.
    while (!m_adopted.empty())
        m_adopted.pop_back();
}

void TAppCenter::clearReferences()
{
    LastTransaction = nullptr;
    Storage = nullptr;
    CurrentPLN = nullptr;
    CashierInfo = nullptr;
    WorkDayInfo = nullptr;
    DBInfo = nullptr;
    POSInfo = nullptr;
    CachedData = nullptr;
    AccessRights = nullptr;
    Rodo = nullptr;
    NBPImport = nullptr;
    NBPTableChecker = nullptr;
    Database = nullptr;
    DayStartup = nullptr;
    ExportHandler = nullptr;
    SystemTools = nullptr;
    StyleRepository = nullptr;
    PrinterSetupActions = nullptr;
    PrinterCodes = nullptr;
    GlobalActions = nullptr;
    GiifPlugin = nullptr;
    CsvData = nullptr;
    UdpListener = nullptr;
    DatabaseInfo = nullptr;
}

fiscal::IFiscalPrinter *TAppCenter::FindFiscalPrinter(const QString &vendor)
{
    for (const auto &[name, driver] : m_fiscalDrivers) {
        // Vendor names match without regard to case, so "abc" and "ABC" share one driver.
        if (name.compare(vendor, Qt::CaseInsensitive) == 0)
            return driver.get();
    }
    std::unique_ptr<fiscal::IFiscalPrinter> driver = m_driverRegistry.Create(vendor);
    // Nothing is cached for a vendor without a driver, so a later call asks the registry again.
    if (!driver)
        return nullptr;
    // Stored under the name as given; later lookups compare against it case-insensitively.
    m_fiscalDrivers.emplace_back(vendor, std::move(driver));
    return m_fiscalDrivers.back().second.get();
}

void TAppCenter::SelectFiscalPrinter(bool reread)
{
    if (reread)
        m_fiscalOptions.LoadFromFile(m_fiscalIniFile);

    // Without a printer no texts of an earlier choice may stay behind, neither in
    // the hub nor in the status bar.
    m_fiscalPrinter = nullptr;
    m_fiscalPrinterInfo.clear();
    m_fiscalPrinterName.clear();
    if (!m_fiscalOptions.UsePrinter) {
        if (IStatusBarInfo *statusBar = StatusBarInfo())
            statusBar->SetStatusText(QString());
        return;
    }

    fiscal::IFiscalPrinter *driver = FindFiscalPrinter(m_fiscalOptions.Vendor);
    if (!driver) {
        if (IStatusBarInfo *statusBar = StatusBarInfo())
            statusBar->SetStatusText(QString());
        return;
    }

    m_fiscalPrinter = driver;
    // The connection settings are passed on every selection, so a reread file also reaches a
    // driver made earlier.
    driver->SetConnection(m_fiscalOptions);
    m_fiscalPrinterInfo = driver->GetPrinterInfo();
    m_fiscalPrinterName = driver->GetPrinterName();
    if (IStatusBarInfo *statusBar = StatusBarInfo())
        statusBar->SetStatusText(m_fiscalPrinterInfo + QLatin1Char(' ') + m_fiscalPrinterName);
}

std::unique_ptr<IReceiptManager> TAppCenter::GetReceiptManager(int factoryId) const
{
    if (!Database)
        throw std::logic_error("Brak interfejsu do bazy danych.");
    // Each call makes a new manager, which the caller then owns.
    if (TReceiptManagerFactoryBase *factory = m_receiptFactories.Find(factoryId))
        return factory->CreateManager(*Database);
    // A layout that is not there (any more) still prints, in the first one.
    TReceiptManagerFactoryBase &first = m_receiptFactories.At(0);
    LogMsg(QStringLiteral("Brak wydruku o identyfikatorze %1, drukuję: %2").arg(factoryId).arg(first.GetCaption()));
    return first.CreateManager(*Database);
}

std::unique_ptr<IReceiptManager> TAppCenter::GetReceiptManager(const TAppParams &params) const
{
    return GetReceiptManager(params.Param(param::kReceiptFactoryId).GetAsInteger());
}

TKursyDllApi &TAppCenter::GetRateLink(const TAppParams &params)
{
    if (!m_rateLink) {
        // The setting also goes to the client's constructor, not only into the program path.
        const bool nimbo = params.Param(param::kUseNimboClient).GetAsBoolean();
        const QString program = nimbo ? QStringLiteral("nimbo/NimboClient.exe") : QStringLiteral("ratelink.exe");
        m_rateLink = std::make_unique<TKursyDllApi>(m_exeFolder + program, nimbo);
    }
    return *m_rateLink;
}

} // namespace wx::core
