// The program's entry point: folders, log, the choice of the database and the
// connection to it, and the main window.
#include "lib/AppDefaults.h"
#include "lib/AppLog.h"
#include "lib/Exceptions.h"
#include "lib/GuardedApplication.h"
#include "lib/OvMsgBox.h"
#include "lib/RegionalSettings.h"
#include "lib/TPackedLog.h"
#include "platform/db/DbError.h"
#include "src/core/AttachedDatabase.h"
#include "src/core/ConnectionSettings.h"

#include <QMainWindow>

#include <memory>

namespace {

const QString kAppTitle = QStringLiteral("Wexlor Wymiany Walut");

std::unique_ptr<wx::TPackedLog> openLog()
{
    wx::LogEnvironment environment;
    environment.dateSeparator = wx::RegionalSettings::current().dateSeparator;
    environment.timeSeparator = wx::RegionalSettings::current().timeSeparator;
    return std::make_unique<wx::TPackedLog>(QString(), QStringLiteral("WEXLOR10"), QString(), environment);
}

// The database the connection file or the user's choice names; nullptr when the
// user closes the program instead, or when the connection file cannot be used
// (`failed` set, the error shown).
std::shared_ptr<wx::core::TDatabaseInfo> chooseDatabase(bool &failed)
{
    failed = false;
    try {
        wx::core::ConnectionSettings settings(wx::core::ConnectionSettings::Locations::standard());
        settings.LoadConnectionSettings();
        bool cancelled = false;
        return settings.SelectDatabase(cancelled);
    } catch (const std::exception &e) {
        wx::LogException(nullptr, e, QStringLiteral("LoadConnectionSettings"));
        wx::ErrorBox(wx::exceptionMessage(e));
        failed = true;
        return nullptr;
    }
}

} // namespace

int main(int argc, char **argv)
{
    wx::GuardedApplication app(argc, argv);
    wx::InitAppDefaults(); // needs the application object to know the executable's folder
    QApplication::setApplicationName(kAppTitle);

    std::unique_ptr<wx::TPackedLog> log = openLog();
    wx::setAppLog(log.get());

    bool failed = false;
    const std::shared_ptr<wx::core::TDatabaseInfo> chosen = chooseDatabase(failed);
    if (!chosen) {
        wx::setAppLog(nullptr);
        return failed ? 1 : 0;
    }
    const QString databasePath = chosen->GetConnectString();
    wx::db::ConnectionParams params;
    params.database = databasePath;
    params.user = chosen->GetUserName();
    params.password = chosen->GetPassword();
    wx::core::AttachedDatabase database(params, chosen->ReadOnly());
    try {
        database.Connect();
        wx::LogValue(QStringLiteral("DBVersion"),
                     database.GetSqlHelper().SelectValue(QStringLiteral("select max(ver) from dbver")));
        wx::LogValue(QStringLiteral("FBVersion"), database.GetConnection().serverInfo().logText());
    } catch (const wx::db::DbError &e) {
        wx::LogException(nullptr, e, QStringLiteral("TDM.Create"));
        wx::ErrorBox(QStringLiteral("Wystąpił błąd. Połączenie z bazą ") + databasePath
                     + QStringLiteral(" nie zostało nawiązane.\n\n") + e.message());
        wx::setAppLog(nullptr);
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(kAppTitle);
    window.resize(1024, 700);
    window.show();
    const int result = app.exec();

    // Nothing writes to the log after the message loop.
    wx::setAppLog(nullptr);
    database.Disconnect();
    return result;
}
