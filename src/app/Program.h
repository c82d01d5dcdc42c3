#pragma once
// The program's parts from the service hub to the main window, made in the order
// the start needs them and freed in the reverse order: the main window first,
// then the connection module (which marks the workstation stopped and
// disconnects), the settings registry and last the hub.

#include <QMainWindow>

#include <memory>

namespace wx::core {
class TAppCenter;
class TAppParams;
class TDatabaseInfo;
class TdmMain;
}

namespace wx::app {

class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Creates the hub and the settings, lets the user choose the database,
    // connects to it and shows the main window. True when the message loop is to
    // run; otherwise ExitCode() tells how the start ended.
    bool Start();
    // 0 when the user closed the program in the database choice, 1 when the start failed.
    int ExitCode() const { return m_exitCode; }

private:
    std::shared_ptr<core::TDatabaseInfo> chooseDatabase();

    std::unique_ptr<core::TAppCenter> m_hub;
    std::unique_ptr<core::TAppParams> m_params;
    std::shared_ptr<core::TDatabaseInfo> m_database;
    std::unique_ptr<core::TdmMain> m_dmMain;
    std::unique_ptr<QMainWindow> m_mainWindow;
    int m_exitCode = 1;
};

} // namespace wx::app
