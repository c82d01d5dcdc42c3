#pragma once
// Runs the NBP downloader program (tools/NBP/nbp-downloader) and reads the
// result it leaves. The command line holds the database's host, path and user,
// then " -f " and " -t " with the period's days; the password, the result folder
// and the bank's API address go through the environment, never the command line.
// Both result files are removed before each run, so a run that leaves none is a
// failure and never an earlier run's success; a program that cannot be started
// is a failure too.
//
// Each table and the whole run have a time limit, which the downloader gets in
// its environment and keeps itself. The program waits in the waiting window
// (RunAndWait): "Anuluj" stops the downloader, and one that runs on past the
// run's limit (and a grace) is stopped too; either is a failed download that
// still counts the tables the downloader had listed as stored by then. The
// wait takes no other input, so nothing can start a second download inside
// the first; a call made during a run is refused.

#include "src/trading/rates/nbp/INbpDownloads.h"

#include <QString>
#include <QStringList>

namespace wx::core {
class TDatabaseInfo;
}

namespace wx::trading {

class NbpDownloader : public INbpDownloads {
public:
    struct Setup {
        QString program;
        // A folder of the program's own for the result files.
        QString resultFolder;
        QString apiAddress;
        // The chosen database's host, path and user (the stock user when empty).
        QStringList connection;
        QString password;
        // The longest one table's answer and the whole run may take.
        int tableTimeoutMs = 30000;
        int runDeadlineMs = 120000;
        // What the downloader gets beyond its deadline to write its result and end.
        int exitGraceMs = 15000;
    };

    // The setup for the chosen database.
    static Setup For(const core::TDatabaseInfo &database, QString program, QString resultFolder, QString apiAddress);
    // Host, path and user of the database, in that order.
    static QStringList BuildDownloaderArguments(const core::TDatabaseInfo &database);

    explicit NbpDownloader(Setup setup);

    void DownloadNbpTables(const QDate &from, const QDate &to) override;
    void DownloadTodaysNbpTable(const QDate &today) override;
    void DownloadCurrentNbpTable() override;
    const TNBPDownloadResult &LastNbpDownloadResult() const override { return m_last; }

    // Runs the program with the connection arguments and `extra`.
    void RunNbpDownloader(const QStringList &extra);

private:
    TNBPDownloadResult run(const QStringList &arguments);

    Setup m_setup;
    TNBPDownloadResult m_last;
    bool m_running = false;
};

} // namespace wx::trading
