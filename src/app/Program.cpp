#include "src/app/Program.h"

#include "lib/AppLog.h"
#include "lib/Exceptions.h"
#include "lib/OvMsgBox.h"
#include "lib/TApplicationSupport.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/ConnectionSettings.h"
#include "src/core/TAppCenter.h"
#include "src/core/TAppParams.h"
#include "src/core/TDataStorage.h"
#include "src/core/TDatabaseInfo.h"
#include "src/core/TdmMain.h"

#include <QSysInfo>

namespace wx::app {

namespace {

const QString kAppTitle = QStringLiteral("Wexlor Wymiany Walut");
// The oldest schema this program works with.
constexpr int kRequiredSchemaVersion = 61;

} // namespace

Program::Program() = default;
Program::~Program() = default;

bool Program::Start()
{
    const TApplicationSupport &folders = ApplicationSupport();
    m_hub = std::make_unique<core::TAppCenter>(folders);
    m_params = std::make_unique<core::TAppParams>(folders.ExeFolder());

    m_database = chooseDatabase();
    if (!m_database)
        return false;
    m_hub->DatabaseInfo = m_database.get();

    m_dmMain = std::make_unique<core::TdmMain>(
        *m_hub, *m_params,
        core::TdmMain::Setup::From(*m_database, registry::machineSettings(), QSysInfo::machineHostName(),
                                   core::TDataStorage::standardSqlFile()));
    const bool connected = m_dmMain->Open();

    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setWindowTitle(kAppTitle);
    m_mainWindow->resize(1024, 700);
    m_mainWindow->show();

    // Without a connection the version stays -1, so this is said then too.
    if (m_dmMain->SchemaVersion() < kRequiredSchemaVersion) {
        ShowErrorMessageForm(m_mainWindow.get(), QStringLiteral("Wymagana jest aktualizacja bazy do wersji ")
                                                     + QString::number(kRequiredSchemaVersion));
        return false;
    }
    if (!connected)
        return false;

    m_params->ApplySettings();
    m_exitCode = 0;
    return true;
}

std::shared_ptr<core::TDatabaseInfo> Program::chooseDatabase()
{
    try {
        core::ConnectionSettings settings(core::ConnectionSettings::Locations::standard());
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
