// "Kopia transakcji dewizowych" in a process of its own, so that a test can
// start it under a file-size limit: the day export of one day into one folder,
// chosen as in the export's folder dialog, through the program's own export
// service and the shared database. Prints one line per message the cashier was
// shown ("told <text>") and, when the export failed, the error the main window
// shows ("refused <text>"); line ends in a text are written as "|".
//
//   WX_EXPORT_PASSWORD=<password> test_day_export_worker <database> <user> <folder> <yyyy-MM-dd>
//
// The password comes in the environment: a command line is there for any
// process list to show.

#include "lib/base/Exceptions.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/exports/TExportHandler.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace wx;

namespace {

void printLine(const char *kind, QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    std::printf("%s %s\n", kind, text.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: WX_EXPORT_PASSWORD=<password> test_day_export_worker <database> <user> <folder> <day>\n");
        return 2;
    }
    db::ConnectionParams connection;
    connection.database = args[1];
    connection.user = args[2];
    connection.password = qEnvironmentVariable("WX_EXPORT_PASSWORD");
    const QString folder = args[3];
    const QDate day = QDate::fromString(args[4], Qt::ISODate);

    ScriptedMessages messages; // nothing may wait for a person
    QTemporaryDir appDir;
    core::AttachedDatabase service(connection);
    core::TAppParams params(appDir.path());
    try {
        service.Connect();
        params.LoadAll(service);
        core::TExportHandler handler(params, QStringLiteral("OLVEK"));
        handler.SetDatabase(&service);
        handler.SetFolderChooser([&folder](QString &chosen) {
            chosen = folder;
            return true;
        });
        try {
            handler.ExportDayTransactions(day);
        } catch (const InOutError &e) {
            printLine("refused", QString::fromUtf8(e.what()));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    for (const MessageRequest &message : messages.requests())
        printLine("told", message.text);
    return 0;
}
