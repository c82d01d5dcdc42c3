#include "src/app/WindowOpeners.h"

#include "lib/base/TApplicationSupport.h"
#include "src/app/GiifOpeners.h"
#include "src/app/SupplyOpeners.h"
#include "src/bank/TRemanentDb.h"
#include "src/bank/ui/TKontaBankoweForm.h"
#include "src/bank/ui/TOperacjeBankoweListaForm.h"
#include "src/bank/ui/TRemanentForm.h"
#include "src/cash/ui/TPRForm.h"
#include "src/core/workdays/TOkresyDb.h"
#include "src/cash/ui/TRozliczeniaKasjeraForm.h"
#include "src/cash/ui/TStanyKasy2Form.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/cashiers/ui/TKasjerzyForm.h"
#include "src/core/fiscal/ui/TFiscalPrinterConnectionForm.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/options/ui/TSettingsSelectionForm.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/core/workdays/WorkDayCalendar.h"
#include "src/printing/ui/TDrukarkaForm.h"
#include "src/trading/rates/nbp/NbpDownloadButtons.h"
#include "src/trading/rates/ui/TKursyForm.h"
#include "src/trading/rates/nbp/ui/TNbpTablesForm.h"
#include "src/trading/retail/ui/LineDialogFactory.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "src/trading/rates/RegenerateRatesHtml.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/rates/boards/ui/TDisplaySetupForm.h"
#include "src/trading/customers/ui/TKlienciListaForm.h"
#include "src/trading/history/ui/TTransListaForm.h"
#include "src/trading/currencies/ui/TWalutyForm.h"

#include <QSysInfo>

namespace wx::app {

namespace {

// The retail window, opened empty (kind 0), or with a purchase (1) or a sale (2)
// line started; `mode` 1 is the sale through bank accounts.
bool openTransactions(core::TAppCenter &hub, core::TAppParams &params, QWidget *mainWindow, int startKind, int mode,
                      const SharedDataHooks &shared)
{
    if (!hub.Database)
        return false;
    bool saved = false;
    {
        const trading::TransakcjeAdapter::LineDialog lineDialog =
            trading::MakeLineDialog(*hub.Database, params, &hub.IniOptions(), shared.currencyFlag,
                                    trading::CurrentNbpTableFetch(shared.nbpDownloads));
        trading::TTransakcjeForm form(*hub.Database, params, hub.FiscalPrinter() != nullptr, lineDialog,
                                      ApplicationSupport().SupportFolder(), mainWindow);
        form.SetMode(mode);
        form.Trans().SetLastTransactionInfo(hub.LastTransaction);
        form.Trans().SetFiscalizer(shared.fiscalizer);
        form.Trans().SetReceiptManagerFactory([&hub, &params] { return hub.GetReceiptManager(params); });
        if (startKind == 1)
            form.acBuyExecute();
        else if (startKind == 2)
            form.acSaleExecute();
        saved = form.exec() == QDialog::Accepted;
    }
    if (shared.refreshCashDisplay)
        shared.refreshCashDisplay();
    return saved;
}

// What the settings windows take from the hub at the moment they open.
core::SettingsWindowContext settingsContext(core::TAppCenter &hub, core::TAppParams &params,
                                            const SharedDataHooks &shared)
{
    core::SettingsWindowContext context(params);
    context.storage = hub.Storage;
    context.fiscalPrinter = hub.FiscalPrinter();
    context.fiscalPrinterName = hub.FiscalPrinterName();
    context.supportFolder = ApplicationSupport().SupportFolder();
    context.clientFolder = ApplicationSupport().ClientFolder();
    context.computerName = QSysInfo::machineHostName();
    if (core::IDatabase *database = hub.Database)
        context.deskHolder = [database](int deskNo) { return core::TTerminaleDb(*database).GetTerminalName(deskNo); };
    context.systemTools = hub.SystemTools;
    context.refreshCashDisplay = shared.refreshCashDisplay;
    context.runWithInfo = &core::RunWithInfo;
    return context;
}

} // namespace

bool openCashWindow(core::TAppCenter &hub, core::TAppParams &params, const SharedDataHooks &shared,
                    const std::function<void(const cash::CashWindowContext &)> &open)
{
    if (!hub.Database || !hub.CachedData || !hub.Storage)
        return false;
    core::WorkDayCalendar calendar(params, *hub.CachedData, *hub.Storage);
    core::IStorageInterface &storage = *hub.Storage;
    const cash::CashWindowContext context{
        *hub.Database,
        params,
        calendar,
        [&storage](const QDate &date) { return storage.DayExists(date); },
        ApplicationSupport().SupportFolder(),
        ApplicationSupport().ExportFolder(),
        [&hub](int right) { return hub.AccessRights && hub.AccessRights->HasRight(right); },
        hub.IniOptions().ViewMode,
        shared.refreshCashDisplay,
        &QDate::currentDate,
        shared.cashPrintouts};
    open(context);
    if (shared.refreshCashDisplay)
        shared.refreshCashDisplay();
    return true;
}

void RegisterWindowOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, SharedDataHooks shared)
{
    const auto transactions = [&openers, &hub, &params, mainWindow, shared](core::ActionId action, int startKind,
                                                                            int mode) {
        openers.Register(action, [&hub, &params, mainWindow, startKind, mode, shared] {
            return openTransactions(hub, params, mainWindow, startKind, mode, shared);
        });
    };
    transactions(core::ActionId::NoweTransakcje, 0, 0);
    transactions(core::ActionId::ZakupDewiz, 1, 0);
    transactions(core::ActionId::SprzedazDewiz, 2, 0);
    transactions(core::ActionId::PrzezKonta, 0, 1);
    if (shared.switchToNextCashier)
        openers.Register(core::ActionId::QuickUserChange, shared.switchToNextCashier);
    // The main window asks the password first and, when the settings were saved,
    // lets the hub take them and choose the driver they name.
    openers.Register(core::ActionId::DrukarkaFiskalna, [&hub, mainWindow] {
        return core::ShowFiscalPrinterConnection(hub.FiscalIniFile(), {}, mainWindow);
    });
    openers.Register(core::ActionId::KursyWalut, [&hub, &params, mainWindow, nbp = shared.nbpDownloads] {
        if (!hub.Database || !hub.CachedData || !hub.Storage || !hub.ExportHandler)
            return false;
        core::WorkDayCalendar calendar(params, *hub.CachedData, *hub.Storage);
        trading::TKursyForm form(calendar, *hub.Database, params, *hub.ExportHandler, mainWindow);
        form.SetNbpDownloads(nbp);
        form.SetRateLink([&hub, &params] { return hub.GetRateLink(params).SendRatesToServer(); });
        form.exec();
        return true;
    });
    if (shared.nbpDownloads)
        openers.Register(core::ActionId::NbpTables, [&hub, mainWindow, nbp = shared.nbpDownloads] {
            if (!hub.Database)
                return false;
            trading::TNbpTablesForm form(*hub.Database, nbp, mainWindow);
            form.exec();
            return true;
        });
    openers.Register(core::ActionId::Displays, [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.ExportHandler)
            return false;
        trading::TDisplaySetupForm form(
            params, [&hub, &params] { trading::RegenerateRatesHtml(*hub.Database, params, *hub.ExportHandler); },
            mainWindow);
        return form.exec() == QDialog::Accepted;
    });
    openers.Register(core::ActionId::Currencies, [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.Storage)
            return false;
        trading::TWalutyForm form(*hub.Database, *hub.Storage, [&params] { return params.Login().WorkDate(); }, mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::StanKasy, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [mainWindow](const cash::CashWindowContext &context) {
            cash::TStanyKasy2Form form(context, mainWindow);
            form.exec();
        });
    });
    for (const auto &[action, kind] : {std::pair{core::ActionId::KP, data::kKpKind},
                                       std::pair{core::ActionId::KW, data::kKwKind}}) {
        openers.Register(action, [&hub, &params, mainWindow, shared, kind] {
            return openCashWindow(hub, params, shared, [mainWindow, kind, &params](const cash::CashWindowContext &context) {
                cash::TPRForm form(context, mainWindow);
                form.Prepare(kind, params.Login().WorkDate());
                form.exec();
            });
        });
    }
    openers.Register(core::ActionId::RozlKasjera, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [mainWindow](const cash::CashWindowContext &context) {
            cash::TRozliczeniaKasjeraForm form(context, mainWindow);
            form.exec();
        });
    });
    // Also what a raw print opens when its printer queue is missing.
    openers.Register(core::ActionId::Drukarka, [&hub, &params, mainWindow] {
        printing::TDrukarkaForm form(
            params, hub.ReceiptFactories(),
            [&hub](int right) { return hub.AccessRights && hub.AccessRights->HasRight(right); }, hub.PrinterCodes,
            ApplicationSupport().ResourceFolder(), mainWindow);
        return form.exec() == QDialog::Accepted;
    });
    openers.Register(core::ActionId::Clients, [&hub, mainWindow] {
        if (!hub.Database)
            return false;
        trading::TKlienciListaForm form(*hub.Database, mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::Transakcje, [&hub, &params, mainWindow, shared] {
        if (!hub.Database || !hub.CachedData || !hub.Storage)
            return false;
        core::WorkDayCalendar calendar(params, *hub.CachedData, *hub.Storage);
        trading::TransHistoryActions::Services services;
        services.hasRight = [&hub](int right) { return hub.AccessRights && hub.AccessRights->HasRight(right); };
        services.receiptManager = [&hub, &params] { return hub.GetReceiptManager(params); };
        services.fiscalizer = hub.FiscalPrinter() ? shared.fiscalizer : nullptr;
        services.supportFolder = ApplicationSupport().SupportFolder();
        trading::TTransListaForm form({*hub.Database, params, calendar, std::move(services)}, mainWindow);
        form.SetRegisterPrinter(shared.printDayRegister);
        form.exec();
        if (shared.refreshCashDisplay)
            shared.refreshCashDisplay();
        return true;
    });
    openers.Register(core::ActionId::Settings, [&hub, &params, mainWindow, shared] {
        const core::SettingsWindowContext context = settingsContext(hub, params, shared);
        core::ShowSettingsSelection(context, mainWindow);
        return true;
    });
    openers.Register(core::ActionId::HeadersAndRODO, [&hub, &params, mainWindow, shared] {
        const core::SettingsWindowContext context = settingsContext(hub, params, shared);
        return core::ShowHeadersAndRodo(context, mainWindow);
    });
    openers.Register(core::ActionId::BankAccounts, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [mainWindow](const cash::CashWindowContext &context) {
            bank::TKontaBankoweForm form(context, bank::TRemanentDb(context.database).Currencies(), mainWindow);
            form.exec();
        });
    });
    openers.Register(core::ActionId::OperacjeBankowe, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [mainWindow](const cash::CashWindowContext &context) {
            bank::TOperacjeBankoweListaForm form(context, mainWindow);
            form.exec();
        });
    });
    openers.Register(core::ActionId::Balances, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [mainWindow](const cash::CashWindowContext &context) {
            QStringList lines;
            core::TOkresyDb(context.database).GetYears(lines);
            QList<int> years;
            for (const QString &line : lines)
                years.append(line.toInt());
            bank::TRemanentForm form(context, years, mainWindow);
            form.exec();
        });
    });
    openers.Register(core::ActionId::Cashiers, [&hub, &params, mainWindow] {
        if (!hub.Database || !hub.AccessRights)
            return false;
        core::TKasjerzyForm form(*hub.Database, params, *hub.AccessRights, mainWindow);
        form.exec();
        return true;
    });
    RegisterGiifOpeners(openers, hub, params, mainWindow);
    RegisterSupplyOpeners(openers, hub, params, mainWindow, shared);
}

} // namespace wx::app
