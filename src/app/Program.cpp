/*
 * Builds and tears down the program's parts. Start sets up the Polish language and the
 * termination-signal handling, installs the waiting, printing and report window services, then
 * creates the hub, the settings, receipt printing and the fiscalizer before the database is
 * chosen. connectAndShow opens the database and creates the shared services only when the
 * connection succeeds, but it always creates the windows. It then registers the action openers the
 * main window uses and shows that window. The hub holds raw pointers to parts this class owns, so
 * the destructor clears each hub pointer before it resets what that pointer refers to, windows
 * first. closeWithoutQuestions is the one exit path for both signals and a given-up database wait.
 */
#include "src/app/Program.h"

#include "src/app/ClosingWithoutQuestions.h"
#include "src/app/PolishLanguage.h"
#include "src/app/SystemToolsWiring.h"
#include "src/app/TerminationSignals.h"
#include "src/app/ReportOpeners.h"
#include "src/app/WindowOpeners.h"
#include "src/bank/KpKwAccountBooking.h"

#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/StrUtils.h"
#include "lib/base/TApplicationSupport.h"
#include "lib/base/TPackedLog.h"
#include "lib/fiscal/drivers/FiscalDrivers.h"
#include "platform/db/ClientSignalHandlers.h"
#include "platform/db/OpenWait.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"
#include "platform/fiscal/FiscalDevices.h"
#include "src/core/hub/AppParamsFiscalSettings.h"
#include "lib/widgets/FolderDialog.h"
#include "lib/widgets/WindowFrame.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/connection/ConnectionSettings.h"
#include "src/core/connection/UncertainSave.h"
#include "src/core/connection/ui/ConnectWaitForm.h"
#include "src/core/connection/ui/ServerWaitForm.h"
#include "src/core/connection/ui/TDBIniForm.h"
#include "src/core/sql/ui/TDeadlockWaitForm.h"
#include "src/core/helpers/ui/ProcessWaitForm.h"
#include "src/printing/ui/ReportWindows.h"
#include "src/printing/SystemPrinterList.h"
#include "src/printing/ui/TTmpPreviewForm.h"
#include "src/printing/ui/PrintWaitForm.h"
#include "src/printing/ui/TPrinterSelectionForm.h"
#include "src/printing/forms/ui/PrinterFormOutput.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/connection/SchemaVersion.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/mainwindow/ui/TCashValueForm.h"
#include "src/core/sql/TDataStorage.h"
#include "src/core/connection/TDatabaseInfo.h"
#include "src/core/workdays/DniLookup.h"
#include "src/trading/exports/TExportHandler.h"
#include "src/core/login/ui/TLoginForm.h"
#include "src/core/mainwindow/ui/TMainForm.h"
#include "src/core/workdays/StartOfWork.h"
#include "src/core/workdays/TStartup.h"
#include "src/core/workdays/ui/WorkDayDialogs.h"
#include "src/core/connection/TdmMain.h"
#include "src/core/workdays/WorkDayState.h"
#include "src/datamod/TDM.h"
#include "src/giif/GiifCodeLists.h"
#include "src/giif/TdmMemory.h"
#include "src/trading/exports/TGiifPlugin.h"
#include "src/trading/rates/RegenerateRatesHtml.h"
#include "src/trading/rates/nbp/NbpDownloader.h"
#include "src/trading/rates/nbp/TNBPHelper.h"
#include "src/trading/rates/nbp/TNBPTableChecker.h"
#include "src/trading/receipts/ReceiptGenerators.h"
#include "src/trading/receipts/TransactionFiscalizer.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "src/trading/vouchers/VoucherGenerators.h"
#include "src/tools/TSystemTools.h"
#include "src/trading/lastview/ui/TLastTransForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QTabBar>
#include <QTabWidget>

#include <cstring>

namespace wx::app {

// The default quit ends the application's event loop with code 0. The openers exist from
// construction, so Openers() works before Start.
Program::Program()
    : m_quit([] { QCoreApplication::exit(0); }), m_openers(std::make_unique<core::ActionOpeners>())
{
}

// Teardown runs in the reverse order of the start. Each hub pointer is cleared before its object
// is freed, so no pointer the hub hands out refers to a part that is already gone.
Program::~Program()
{
    // The registered drivers outlive the program's settings registry.
    if (m_fiscalSettings)
        m_fiscalSettings->SetParams(nullptr);
    // The printer settings are opened through this program's hub.
    printing::InstallReportWindowServices({});
    // The windows go first; the services they used stay until then.
    if (m_hub)
        m_hub->CurrentPLN = nullptr;
    if (m_hub)
        m_hub->LastTransaction = nullptr;
    // Both tool windows were created with the main window as parent, so they are freed before it.
    m_lastTransWindow.reset();
    m_cashWindow.reset();
    m_mainWindow.reset();
    core::ReleaseInfoWindow();
    // The hub's pointers to the start-of-work services are cleared before those services are
    // reset.
    if (m_hub) {
        m_hub->DayStartup = nullptr;
        m_hub->SystemTools = nullptr;
        m_hub->ExportHandler = nullptr;
        m_hub->NBPTableChecker = nullptr;
        m_hub->NBPImport = nullptr;
    }
    // The NBP table checker holds a reference to the helper and calls the downloader, so it goes
    // before both.
    m_nbpTableChecker.reset();
    m_nbpImport.reset();
    m_nbpDownloader.reset();
    m_systemTools.reset();
    m_startup.reset();
    m_workDayDialogs.reset();
    m_dniLookup.reset();
    m_exportHandler.reset();
    // The shared data module was built over the connection module and goes before it.
    m_dm.reset();
    if (m_hub) {
        m_hub->CsvData = nullptr;
        m_hub->GiifPlugin = nullptr;
    }
    // The global code-list pointer set in createServices is cleared before the memory it refers to
    // is freed.
    giif::setGiifCodeLists(nullptr);
    m_giifPlugin.reset();
    m_csvData.reset();
    // The connection module goes after every part built on it: the data module, the services and
    // the NBP parts.
    m_dmMain.reset();
    // Until the connection is gone a server that stops answering can be given up.
    db::SetServerWaitHandler({});
    db::SetOpenWaitHandler({});
}

bool Program::Start()
{
    // Without a QCoreApplication no Polish language is set up, and the rest still starts.
    if (QCoreApplication *application = QCoreApplication::instance())
        m_language = std::make_unique<PolishLanguage>(*application);
    m_terminationSignals = std::make_unique<TerminationSignals>();
    // Each received signal number goes to CloseWithoutQuestions. The connection lasts as long as
    // the signal object.
    QObject::connect(m_terminationSignals.get(), &TerminationSignals::Received, m_terminationSignals.get(),
                     [this](int signalNumber) { CloseWithoutQuestions(signalNumber); });
    // The client library's handlers first, so that ours stay over them while the database opens.
    db::LetClientLibrarySetItsSignalHandlers();
    m_terminationSignals->Install();
    core::InstallDeadlockWaitWindow();
    core::InstallProcessWaitWindow();
    // A server that stops answering, or a local database that waits on another
    // program: "Rezygnacja" in the waiting window ends the program as a
    // termination signal does; a commit given up is noted for the next login.
    core::ServerWaitSetup serverWait;
    // The desk number goes with the wait only once the login knows it. Otherwise it is 0, which
    // includes the time before m_params exists.
    serverWait.desk = [this] { return m_params && m_params->Login().DeskKnown() ? m_params->Login().DeskNo() : 0; };
    // This is the note file for a commit that was given up; runLogin shows it again after the next
    // login.
    serverWait.notePath = core::UncertainSaveNote::StandardPath();
    // Giving up closes the program as a termination signal does. The log message differs by
    // whether the database is on a server.
    serverWait.giveUp = [this](const QString &database) {
        closeWithoutQuestions(db::IsOnServer(database)
                                  ? QStringLiteral("Zamykanie programu: serwer bazy danych nie odpowiada")
                                  : QStringLiteral("Zamykanie programu: baza danych nie odpowiada"));
    };
    core::InstallServerWaitWindow(std::move(serverWait));
    // An open of the database that takes longer than a moment shows so, until it ends within its limit.
    core::InstallConnectWaitWindow();
    core::InstallSystemPrinterList();
    // A print that waits for the scheduler shows so, and no save is pressed meanwhile.
    printing::InstallPrintWaitWindow();
    core::InstallPrinterSelectionWindow();
    printing::InstallTextPreviewWindow();
    // Printer setup from report windows goes through the hub's PrinterSetupActions. Both are
    // checked at each call, because the hub is created later in Start. The destructor installs an
    // empty callback again.
    printing::InstallReportWindowServices([this] {
        if (m_hub && m_hub->PrinterSetupActions)
            m_hub->PrinterSetupActions->ShowPrinterSetup();
    });
    printing::InstallReportFormOutput();
    bank::InstallKpKwAccountBooking();
    const TApplicationSupport &folders = ApplicationSupport();
    // This must come before the hub, because it creates m_fiscalSettings, which is used a few
    // lines below.
    registerFiscalDrivers();
    // The factory registry is created before the hub, which is given a reference to it. The
    // generators are added to it further down.
    m_receiptFactories = std::make_unique<core::ReceiptFactoryRegistry>();
    m_hub = std::make_unique<core::TAppCenter>(folders, core::IniOptions(), fiscal::FiscalDriverRegistry::instance(),
                                               *m_receiptFactories);
    m_params = std::make_unique<core::TAppParams>(folders.ExeFolder());
    // Connects the drivers' settings view, created in registerFiscalDrivers, to the registry just
    // made. The destructor disconnects it again.
    m_fiscalSettings->SetParams(m_params.get());
    // A saved transaction prints through the fiscal printer or the layout of setting 158.
    m_transactionPrinting = std::make_unique<trading::TransactionPrinting>(*m_params, *m_hub);
    // Receipt and voucher generators are registered on the registry the hub already references,
    // and both print through the same TransactionPrinting.
    trading::RegisterReceiptGenerators(*m_receiptFactories, *m_transactionPrinting);
    trading::RegisterVoucherGenerators(*m_receiptFactories, *m_transactionPrinting);
    m_fiscalizer = std::make_unique<trading::TransactionFiscalizer>(*m_transactionPrinting);
    // The printer codes live in the hub; every application of the settings reloads them.
    m_hub->PrinterCodes = m_hub->Adopt(std::make_unique<printing::TPrinterCodesHelper>());
    // Each reload request reloads the codes from the resource folder with the current settings.
    // The connection ends when m_params goes.
    QObject::connect(m_params.get(), &core::TAppParams::PrinterCodesReloadRequested, m_params.get(), [this] {
        m_hub->PrinterCodes->ReloadForSettings(ApplicationSupport().ResourceFolder(), *m_params);
    });

    // No database, whether cancelled or failed, ends the start. m_exitCode stays 1 unless a cancel
    // set it to 0.
    m_database = chooseDatabase();
    if (!m_database)
        return false;
    // The hub sees the chosen database through a raw pointer, while m_database keeps it alive.
    m_hub->DatabaseInfo = m_database.get();
    try {
        return connectAndShow();
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        // Past the database choice a failed start is told, not only logged.
        LogException(nullptr, e, QStringLiteral("Start"));
        ErrorBox(QStringLiteral("Wystąpił błąd. Uruchomienie programu z bazą %1 nie powiodło się.\n\n")
                     .arg(m_database->GetConnectString())
                 + exceptionMessage(e));
        return false;
    }
}

// The log line carries the signal number and its abbreviation from glibc's sigabbrev_np; for
// example, 15 on Linux gives "TERM".
void Program::CloseWithoutQuestions(int signalNumber)
{
    closeWithoutQuestions(QStringLiteral("Zamykanie programu na sygnał %1 (%2)")
                              .arg(signalNumber)
                              .arg(QString::fromLocal8Bit(sigabbrev_np(signalNumber))));
}

void Program::closeWithoutQuestions(const QString &why)
{
    // Only the first call acts. A later signal, or a give-up while the program is closing, returns
    // at once.
    if (m_closing)
        return;
    LogMsg(why);
    // This is set before any window is touched, so Closing() is already true if dismissing the
    // windows leads back here.
    m_closing = std::make_unique<ClosingWithoutQuestions>();
    ClosingWithoutQuestions::DismissOpenWindows();
    // The main window may not exist yet, for example after a signal during the database choice. In
    // that case only the loop is told to end.
    if (m_mainWindow)
        m_mainWindow->CloseWithoutQuestion();
    // SetQuitHandler may have emptied m_quit.
    if (m_quit)
        m_quit();
}

void Program::registerFiscalDrivers()
{
    // The hub makes the driver that "fiskalna.ini" names as it is created; the
    // settings registry comes right after it.
    m_fiscalSettings = std::make_shared<core::AppParamsFiscalSettings>();
    // Whether the machine settings ask for a simulated fiscal printer.
    const bool simulated = registry::machineSettings().fiscalPrinterSimulated();
    // The simulation file goes into the log folder, or into the executable's folder when there is
    // no log.
    const QString logFolder = AppLog() ? AppLog()->LogFolder() : ApplicationSupport().ExeFolder();
    fiscal::RegisterFiscalDrivers(fiscal::FiscalDriverRegistry::instance(), m_fiscalSettings, simulated,
                                  QDir(logFolder).filePath(fiscal::simulationFileName()));
}

bool Program::connectAndShow()
{
    // The connection module gets the chosen database, the machine settings, the host name and the
    // standard SQL file.
    m_dmMain = std::make_unique<core::TdmMain>(
        *m_hub, *m_params,
        core::TdmMain::Setup::From(*m_database, registry::machineSettings(), QSysInfo::machineHostName(),
                                   core::TDataStorage::standardSqlFile()));
    // A failed connection has been reported by the module itself.
    const bool connected = m_dmMain->Open();
    // The engine set its own signal handlers at its first connection.
    m_terminationSignals->Install();
    // Without a connection the services are skipped, so m_dm stays null. The windows are still
    // made, with context.connected false.
    if (connected)
        createServices();

    createWindows();

    // A failed connection returns false after the windows exist; the destructor frees them.
    if (!connected)
        return false;
    // An old schema: start-up goes on and the main window closes itself when shown.
    if (!core::IsSchemaSupported(m_dmMain->SchemaVersion()))
        ShowErrorMessageForm(m_mainWindow.get(), QStringLiteral("Wymagana jest aktualizacja bazy do wersji ")
                                                     + QString::number(core::kRequiredSchemaVersion));

    // Hooks for the window openers. Each checks m_dm when it runs, not when it is made.
    SharedDataHooks shared;
    shared.refreshCashDisplay = [this] {
        if (m_dm)
            m_dm->RefreshCashDisplay();
    };
    shared.currencyFlag = [this](const TKurs &currency) {
        return m_dm ? m_dm->FlagImage(currency.currency, currency.goldFlag) : QImage();
    };
    // The main window comes here only while the change needs no password, so no
    // password question is given.
    shared.switchToNextCashier = [this] { return m_dm && m_dm->SwitchToNextCashier({}); };
    shared.nbpDownloads = m_nbpDownloader.get();
    shared.fiscalizer = m_fiscalizer.get();
    // The day-register printer needs the data module's cash report table, so it stays empty
    // without m_dm.
    if (m_dm)
        shared.printDayRegister = DayRegisterPrinter(*m_hub, *m_params, &m_dm->RapKasowy());
    shared.cashPrintouts = MakeCashPrintouts(*m_hub, *m_params);
    // A copy is kept because shared is moved into RegisterWindowOpeners on the next line, and the
    // system tools need the same refresh.
    const std::function<void()> refreshCash = shared.refreshCashDisplay;
    RegisterWindowOpeners(*m_openers, *m_hub, *m_params, m_mainWindow.get(), std::move(shared));
    RegisterSystemToolsOpeners(*m_openers, *m_hub, *m_params, m_mainWindow.get(), m_dmMain->Settings().computerName,
                               refreshCash);
    // Report openers are registered only with a data module, since they need its cash report and
    // PZKAN tables.
    if (m_dm) {
        ReportHooks reportHooks;
        reportHooks.cashReportTable = &m_dm->RapKasowy();
        reportHooks.isSingleDesk = [this] { return m_dm->IsSingleDesk(); };
        reportHooks.pzkanTable = &m_dm->PZKAN();
        // Returns an empty string on success, otherwise the error message from the downloader's
        // last result.
        reportHooks.downloadNbpTables = [this](const QDate &from, const QDate &to) {
            m_nbpDownloader->DownloadNbpTables(from, to);
            const trading::TNBPDownloadResult &result = m_nbpDownloader->LastNbpDownloadResult();
            return result.Success ? QString() : result.ErrorMessage;
        };
        reportHooks.chooseExportFolder = [this] { return m_exportHandler->ChooseExportFolder(); };
        reportHooks.exportFolderWritten = [this](const QString &folder) { m_exportHandler->ExportFolderWritten(folder); };
        RegisterReportOpeners(*m_openers, *m_hub, *m_params, m_mainWindow.get(), std::move(reportHooks));
    }
    // The settings are applied once the windows and their signal connections exist.
    m_params->ApplySettings();
    m_mainWindow->show();
    // Only a full start clears the failure exit code of 1.
    m_exitCode = 0;
    return true;
}

void Program::createServices()
{
    // The data module is given the flags.ini support file, from which FlagImage is later served.
    m_dm = std::make_unique<datamod::TDM>(*m_hub, *m_dmMain, *m_params,
                                          ApplicationSupport().SupportFile(QStringLiteral("flags.ini")));
    // A failure here is logged and shown, but the start goes on with CsvData and the GIIF code
    // lists left unset.
    try {
        m_csvData = std::make_unique<giif::TdmMemory>(ApplicationSupport());
        m_hub->CsvData = m_csvData.get();
        giif::setGiifCodeLists(m_csvData.get());
    } catch (const std::exception &e) {
        // The dictionaries ship with the program; without them only the GIIF
        // person forms lack their lists.
        LogException(nullptr, e, QStringLiteral("TdmMemory"));
        ErrorBox(exceptionMessage(e));
    }
    m_giifPlugin = std::make_unique<trading::TGiifPlugin>(*m_params);
    m_hub->GiifPlugin = m_giifPlugin.get();
    m_exportHandler = std::make_unique<core::TExportHandler>(*m_params, registry::machineSettings().ratesChecksumPrefix());
    m_exportHandler->SetFolderChooser([](QString &folder) { return SelectFolder(folder); });
    m_exportHandler->SetDatabase(m_dmMain.get());
    m_hub->ExportHandler = m_exportHandler.get();
    // A refresh of the rates regenerates the rates HTML through the export handler, which exists
    // by this point.
    m_dmMain->SetRateRefreshHandler(
        [this] { trading::RegenerateRatesHtml(*m_dmMain, *m_params, *m_exportHandler); });

    // Each of these three is built on the one before: the lookup, the dialogs that use it, and the
    // day start-up that uses the dialogs.
    m_dniLookup = std::make_unique<core::DniLookup>(*m_dmMain);
    m_workDayDialogs = std::make_unique<core::WorkDayDialogs>(*m_dniLookup);
    m_startup = std::make_unique<core::TStartup>(*m_dmMain, *m_params, *m_workDayDialogs);
    m_hub->DayStartup = m_startup.get();
    // The system tools get this workstation's computer name from the connection settings.
    m_systemTools = MakeSystemTools(*m_dmMain, *m_hub, *m_params, m_dmMain->Settings().computerName);
    m_hub->SystemTools = m_systemTools.get();

    // The NBP downloader works on the chosen database; its result files live in
    // a folder of the program's own.
    m_nbpDownloader = std::make_unique<trading::NbpDownloader>(trading::NbpDownloader::For(
        *m_database, ApplicationSupport().ToolFile(QStringLiteral("NBP"), QStringLiteral("nbp-downloader")),
        ApplicationSupport().CommonAppFolder() + QStringLiteral("nbp/exchangerates"),
        registry::machineSettings().nbpApiAddress()));
    m_nbpImport = std::make_unique<trading::TNBPHelper>(*m_dmMain);
    // The checker imports through the helper and asks the downloader for the current table through
    // this callback.
    m_nbpTableChecker = std::make_unique<trading::TNBPTableChecker>(
        *m_dmMain, *m_nbpImport, [this] { m_nbpDownloader->DownloadCurrentNbpTable(); });
    m_hub->NBPImport = m_nbpImport.get();
    m_hub->NBPTableChecker = m_nbpTableChecker.get();
}

void Program::createWindows()
{
    const registry::MachineSettings &machine = registry::machineSettings();
    core::TMainForm::Context context(*m_hub, *m_params, *m_openers);
    // The main window is told the schema version and whether the connection is up, because it is
    // created even after a failed connection.
    context.schemaVersion = m_dmMain->SchemaVersion();
    context.connected = m_dmMain->IsConnected();
    context.exeFilePath = QCoreApplication::applicationFilePath();
    context.hostIniFolder = ApplicationSupport().ExeFolder();
    context.fiscalSettingsPassword = machine.fiscalSettingsPassword();
    context.remoteHelpProgram = machine.remoteHelpProgram();
    // The switch "f" with "-" or "/" as prefix forces a new day. startWork reads the same switch
    // again.
    context.forceNewDay = HasCmdLineSwitch(QStringLiteral("f"), QStringLiteral("-/"), true);

    core::TMainForm::Hooks hooks;
    // A login runner from SetLoginRunner takes precedence. Otherwise the real login runs only when
    // the hub has access rights; without them the result is false.
    hooks.runLogin = [this](bool alwaysShowDialog) {
        bool loggedIn = false;
        if (m_runLogin)
            loggedIn = m_runLogin(alwaysShowDialog);
        else if (m_hub->AccessRights)
            loggedIn = core::RunLogin(m_mainWindow.get(), *m_dmMain, *m_params, *m_hub->AccessRights,
                                      alwaysShowDialog ? core::LoginStart::DialogOnly
                                                       : core::LoginStart::AutomaticFirst);
        // A save given up at the last run, which the server may have stored.
        if (loggedIn)
            core::UncertainSaveNote(core::UncertainSaveNote::StandardPath()).ShowOnce();
        return loggedIn;
    };
    hooks.startWork = [this] { return startWork(); };
    m_mainWindow = std::make_unique<core::TMainForm>(std::move(context), std::move(hooks));

    // The cash window reads its value through shownCash, which gives an empty Money without a data
    // module.
    auto readCash = [this] { return shownCash(); };
    // A tool window of the main window: it stays in front of it.
    m_cashWindow = std::make_unique<core::TCashValueForm>(readCash, m_mainWindow.get());
    // The hub's CurrentPLN is this cash window; the destructor clears it before the window goes.
    m_hub->CurrentPLN = m_cashWindow.get();
    QObject::connect(m_params.get(), &core::TAppParams::CashWindowApplied, m_cashWindow.get(),
                     [this, readCash](bool visible) {
                         m_cashWindow->SetVisible(visible);
                         // The value is read only while a work day is open, and through
                         // guardedCall under this label.
                         if (visible && core::IsWorkDayOpen(*m_params))
                             guardedCall(QStringLiteral("CashWindowApplied"),
                                         [this, readCash] { m_cashWindow->SetCashValue(readCash()); });
                     });
    createLastTransactionWindow();
}

void Program::createLastTransactionWindow()
{
    // Without a connection there is no window, so m_lastTransWindow and the hub's LastTransaction
    // stay null.
    if (!m_dmMain->IsConnected())
        return;
    // A tool window of the main window, shown or hidden by setting 47; the login
    // and every saved transaction refresh it through the hub.
    trading::LastTransactionView::Source source{[this] { return m_params->Login().WorkDate(); },
                                                [this] { return m_params->Login().DeskNo(); },
                                                ApplicationSupport().SupportFolder()};
    m_lastTransWindow = std::make_unique<trading::TLastTransForm>(
        *m_dmMain, std::move(source), [this] { return m_hub->GetReceiptManager(*m_params); }, m_mainWindow.get());
    m_hub->LastTransaction = m_lastTransWindow.get();
    // The working date, the cashier, the desk and the page tabs stay in sight.
    m_lastTransWindow->SetMainWindowControls([this] {
        // The area runs from the top-left of the main window's outer frame down to the bottom of
        // its page tabs, in screen coordinates. For example, a frame of (100,50)-(900,650) with
        // the tab bar ending at y 140 gives (100,50)-(900,140).
        const QTabBar &tabs = *m_mainWindow->MenuPages()->tabBar();
        const QRect frame = m_mainWindow->geometry().marginsAdded(WindowFrameMargins(*m_mainWindow));
        return QRect(frame.topLeft(), QPoint(frame.right(), tabs.mapToGlobal(QPoint(0, tabs.height())).y()));
    });
    QObject::connect(m_params.get(), &core::TAppParams::LastTransactionViewApplied, m_lastTransWindow.get(),
                     [this](bool visible) {
                         m_lastTransWindow->SetVisible(visible);
                         // As with the cash window, the refresh runs only in an open work day and
                         // through guardedCall.
                         if (visible && core::IsWorkDayOpen(*m_params))
                             guardedCall(QStringLiteral("LastTransactionViewApplied"),
                                         [this] { m_lastTransWindow->Refresh(); });
                     });
}

bool Program::startWork()
{
    core::StartOfWork::Steps steps;
    steps.dayStartup = m_hub->DayStartup;
    steps.forceNewDay = HasCmdLineSwitch(QStringLiteral("f"), QStringLiteral("-/"), true);
    // Without m_dm the cashier is not bound to the desk.
    if (m_dm)
        steps.bindCashierToDesk = [this] { m_dm->AssignCashierToDesk(true); };
    steps.showPlnCash = [this] { m_cashWindow->SetCashValue(shownCash()); };
    // This is null when there was no connection.
    steps.lastTransaction = m_hub->LastTransaction;
    steps.regenerateRatesHtml = [this] { trading::RegenerateRatesHtml(*m_dmMain, *m_params, *m_exportHandler); };
    // The hub's CachedData is set to the connection module only when StartOfWork asks for it. The
    // KursySr report opener needs it.
    steps.cachedData = [this]() -> core::ICachedData * {
        m_hub->CachedData = m_dmMain.get();
        return m_dmMain.get();
    };
    // The result of StartOfWork is what the main window's startWork hook returns.
    return core::StartOfWork(*m_params, std::move(steps)).Run();
}

Money Program::shownCash() const
{
    return m_dm ? m_dm->GetShownPlnCash() : Money();
}

std::shared_ptr<core::TDatabaseInfo> Program::chooseDatabase()
{
    // A chooser from SetDatabaseChooser replaces the connection settings entirely. A cancel sets
    // exit code 0, so closing during the choice is not a failure.
    if (m_chooseDatabase) {
        bool cancelled = false;
        std::shared_ptr<core::TDatabaseInfo> chosen = m_chooseDatabase(cancelled);
        if (cancelled)
            m_exitCode = 0;
        return chosen;
    }
    try {
        // Uses the standard connection-settings locations, with TDBIniForm to choose among the
        // entries and a yes/no question when the list is empty.
        core::ConnectionSettings settings(core::ConnectionSettings::Locations::standard());
        settings.setChooser([](const QStringList &texts) { return core::TDBIniForm::Choose(texts); });
        settings.setEmptyListQuestion([](const QString &question) {
            return MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, kMrNo) == kMrYes;
        });
        settings.LoadConnectionSettings();
        bool cancelled = false;
        std::shared_ptr<core::TDatabaseInfo> chosen = settings.SelectDatabase(cancelled);
        if (cancelled)
            m_exitCode = 0;
        return chosen;
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("LoadConnectionSettings"));
        ErrorBox(exceptionMessage(e));
        return nullptr;
    }
}

} // namespace wx::app
