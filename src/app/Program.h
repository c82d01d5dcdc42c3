#pragma once
// The program's parts from the service hub to the main window, made in the order
// the start needs them and freed in the reverse order: the windows first, then
// the start-of-work services, the connection module (which marks the workstation
// stopped and disconnects), the settings registry and last the hub.

#include <functional>
#include <memory>

namespace wx::core {
class TActionOpeners;
class TAppCenter;
class TAppParams;
class TCashValueForm;
class TDatabaseInfo;
class TDniLookup;
class TExportHandler;
class TMainForm;
class TStartup;
class TWorkDayDialogs;
class TdmMain;
}
namespace wx::datamod {
class TDM;
}
namespace wx::giif {
class TdmMemory;
}

namespace wx::app {

class Program {
public:
    // The login: true when a cashier is logged in (the dialog always when asked,
    // else after trying the automatic login).
    using LoginRunner = std::function<bool(bool alwaysShowDialog)>;

    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Replaces the login dialog (the real login runs when none is set).
    void SetLoginRunner(LoginRunner runLogin) { m_runLogin = std::move(runLogin); }

    // Creates the hub and the settings, lets the user choose the database,
    // connects to it and shows the main window with the cash window. True when
    // the message loop is to run; otherwise ExitCode() tells how the start ended.
    bool Start();
    // 0 when the user closed the program in the database choice, 1 when the start failed.
    int ExitCode() const { return m_exitCode; }

    core::TActionOpeners &Openers() { return *m_openers; }

private:
    std::shared_ptr<core::TDatabaseInfo> chooseDatabase();
    void createServices();
    void createWindows();
    bool startWork();

    LoginRunner m_runLogin;
    std::unique_ptr<core::TAppCenter> m_hub;
    std::unique_ptr<core::TAppParams> m_params;
    std::shared_ptr<core::TDatabaseInfo> m_database;
    std::unique_ptr<core::TdmMain> m_dmMain;
    std::unique_ptr<datamod::TDM> m_dm;
    std::unique_ptr<giif::TdmMemory> m_csvData;
    std::unique_ptr<core::TExportHandler> m_exportHandler;
    std::unique_ptr<core::TDniLookup> m_dniLookup;
    std::unique_ptr<core::TWorkDayDialogs> m_workDayDialogs;
    std::unique_ptr<core::TStartup> m_startup;
    std::unique_ptr<core::TActionOpeners> m_openers;
    std::unique_ptr<core::TMainForm> m_mainWindow;
    std::unique_ptr<core::TCashValueForm> m_cashWindow;
    int m_exitCode = 1;
};

} // namespace wx::app
