// The program's entry point: folders, log, the embedded database beside the
// executable, and the main window.
#include "lib/AppDefaults.h"
#include "lib/AppLog.h"
#include "lib/GuardedApplication.h"
#include "lib/OvMsgBox.h"
#include "lib/RegionalSettings.h"
#include "lib/TPackedLog.h"
#include "platform/db/DbError.h"
#include "src/core/AttachedDatabase.h"

#include <QCoreApplication>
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

QString localDatabasePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/db/wexlor2019.fdb");
}

} // namespace

int main(int argc, char **argv)
{
    wx::GuardedApplication app(argc, argv);
    wx::InitAppDefaults(); // needs the application object to know the executable's folder
    QApplication::setApplicationName(kAppTitle);

    std::unique_ptr<wx::TPackedLog> log = openLog();
    wx::setAppLog(log.get());

    const QString databasePath = localDatabasePath();
    wx::db::ConnectionParams params;
    params.database = databasePath;
    wx::core::AttachedDatabase database(params);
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
