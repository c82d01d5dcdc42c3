#pragma once
// The program's parts from the service hub to the main window, made in the order
// the start needs them and freed in the reverse order: the windows first, then
// the start-of-work services, the connection module (which marks the workstation
// stopped and disconnects), the settings registry and last the hub.
//
// From its start it watches SIGTERM, SIGINT and SIGHUP (TerminationSignals): on
// any of them it closes as the close action does, without questions
// (CloseWithoutQuestions), and the parts then go in the order above. So it
// does when the user gives up waiting for a database server that does not
// answer (the waiting window's "Rezygnacja"); a commit given up so is noted
// and told again after the next login (UncertainSaveNote). A signal while the
// database opens (the window "Łączenie z bazą danych") gives the open up and
// ends the start.

#include "lib/base/Money.h"

#include <QString>

#include <functional>
#include <memory>

namespace wx::core {
class ActionOpeners;
class AppParamsFiscalSettings;
class ReceiptFactoryRegistry;
class TAppCenter;
class TAppParams;
class TCashValueForm;
class TDatabaseInfo;
class DniLookup;
class TExportHandler;
class TMainForm;
class TStartup;
class WorkDayDialogs;
class TdmMain;
}
namespace wx::trading {
struct TransactionPrinting;
class TransactionFiscalizer;
} // namespace wx::trading
namespace wx::datamod {
class TDM;
}
namespace wx::giif {
class TdmMemory;
}
namespace wx::tools {
class TSystemTools;
}

namespace wx::trading {
class TGiifPlugin;
class NbpDownloader;
class TLastTransForm;
class TNBPHelper;
class TNBPTableChecker;
} // namespace wx::trading

namespace wx::app {

class ClosingWithoutQuestions;
class PolishLanguage;
class TerminationSignals;

class Program {
public:
    // The login: true when a cashier is logged in (the dialog always when asked,
    // else after trying the automatic login).
    using LoginRunner = std::function<bool(bool alwaysShowDialog)>;
    // The database choice: the chosen database, or nullptr (with `cancelled` set
    // when the user chose to close the program).
    using DatabaseChooser = std::function<std::shared_ptr<core::TDatabaseInfo>(bool &cancelled)>;

    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Replaces the login dialog (the real login runs when none is set).
    void SetLoginRunner(LoginRunner runLogin) { m_runLogin = std::move(runLogin); }
    // Replaces the choice among the databases of the connection settings.
    void SetDatabaseChooser(DatabaseChooser chooseDatabase) { m_chooseDatabase = std::move(chooseDatabase); }
    // Replaces how the message loop is ended after a close without questions
    // (QCoreApplication::exit(0), which also ends the loops of modal windows).
    void SetQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

    // Creates the hub and the settings, lets the user choose the database,
    // connects to it and shows the main window with the cash window. True when
    // the message loop is to run; otherwise ExitCode() tells how the start ended.
    // A failure after the database was chosen has been shown to the user.
    bool Start();
    // 0 when the user closed the program in the database choice, 1 when the start failed.
    int ExitCode() const { return m_exitCode; }

    // Closes as the close action does, without any question: every message from
    // here on is only logged, the open windows are dismissed, the main window
    // closes and the message loop is told to end. Nothing is saved that was not
    // saved; the workstation is marked stopped and the database detached when
    // the program's parts go. Runs once; the termination signals call it.
    void CloseWithoutQuestions(int signalNumber);
    // True once CloseWithoutQuestions ran: the message loop must not start (again).
    bool Closing() const { return m_closing != nullptr; }

    core::ActionOpeners &Openers() { return *m_openers; }
    // The parts Start() makes; nullptr before it.
    core::TAppParams *Params() const { return m_params.get(); }
    core::TMainForm *MainWindow() const { return m_mainWindow.get(); }
    core::TCashValueForm *CashWindow() const { return m_cashWindow.get(); }
    trading::TLastTransForm *LastTransactionWindow() const { return m_lastTransWindow.get(); }

private:
    std::shared_ptr<core::TDatabaseInfo> chooseDatabase();
    // The Novitus and Posnet drivers, before the hub makes the one it needs.
    void registerFiscalDrivers();
    // Start() once the database is chosen; errors pass to the caller.
    bool connectAndShow();
    void createServices();
    void createWindows();
    void createLastTransactionWindow();
    bool startWork();

    // CloseWithoutQuestions, logging `why`.
    void closeWithoutQuestions(const QString &why);

    // The PLN cash the cash window shows (none without the shared data module).
    Money shownCash() const;

    // Set up first and undone last, so that every window of the program speaks Polish.
    std::unique_ptr<PolishLanguage> m_language;
    LoginRunner m_runLogin;
    DatabaseChooser m_chooseDatabase;
    std::function<void()> m_quit;
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    std::unique_ptr<ClosingWithoutQuestions> m_closing;
    // The fiscal drivers' view of the settings; the registered drivers keep it.
    std::shared_ptr<core::AppParamsFiscalSettings> m_fiscalSettings;
    // The receipt layouts outlive the hub that hands out their managers.
    std::unique_ptr<core::ReceiptFactoryRegistry> m_receiptFactories;
    std::unique_ptr<core::TAppCenter> m_hub;
    std::unique_ptr<core::TAppParams> m_params;
    std::unique_ptr<trading::TransactionPrinting> m_transactionPrinting;
    std::unique_ptr<trading::TransactionFiscalizer> m_fiscalizer;
    std::shared_ptr<core::TDatabaseInfo> m_database;
    std::unique_ptr<core::TdmMain> m_dmMain;
    std::unique_ptr<datamod::TDM> m_dm;
    std::unique_ptr<giif::TdmMemory> m_csvData;
    std::unique_ptr<trading::TGiifPlugin> m_giifPlugin;
    std::unique_ptr<core::TExportHandler> m_exportHandler;
    std::unique_ptr<core::DniLookup> m_dniLookup;
    std::unique_ptr<core::WorkDayDialogs> m_workDayDialogs;
    std::unique_ptr<core::TStartup> m_startup;
    std::unique_ptr<tools::TSystemTools> m_systemTools;
    std::unique_ptr<trading::NbpDownloader> m_nbpDownloader;
    std::unique_ptr<trading::TNBPHelper> m_nbpImport;
    std::unique_ptr<trading::TNBPTableChecker> m_nbpTableChecker;
    std::unique_ptr<core::ActionOpeners> m_openers;
    std::unique_ptr<core::TMainForm> m_mainWindow;
    std::unique_ptr<core::TCashValueForm> m_cashWindow;
    std::unique_ptr<trading::TLastTransForm> m_lastTransWindow;
    int m_exitCode = 1;
};

} // namespace wx::app
