/*
 * Runs an external NBP table downloader as a child process and keeps its result for INbpDownloads
 * callers. A Setup holds the program, result folder, API address, database connection arguments
 * and password. Each download appends its date options to the connection arguments and goes
 * through RunNbpDownloader, which refuses to start while a run is in progress and logs the
 * outcome. run clears the old result files and passes password, folder, address and time limits as
 * environment variables. It waits with a busy text, then reads the result files or builds a
 * failure for a failed start, cancel or timeout.
 */
#include "src/trading/rates/nbp/NbpDownloader.h"

#include "lib/base/AppLog.h"
#include "src/core/connection/TDatabaseInfo.h"
#include "src/core/helpers/WaitForProcess.h"
#include "src/trading/rates/nbp/NbpDownloadButtons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace wx::trading {

namespace {

QString isoDate(const QDate &date)
{
    // Four-digit year, two-digit month and two-digit day joined by hyphens, the form passed after
    // -f and -t.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

TNBPDownloadResult failure(const QString &text)
{
    TNBPDownloadResult result;
    result.ErrorMessage = text;
    return result;
}

// A downloader stopped before its end: a failure, with the tables it had
// listed as stored by then.
TNBPDownloadResult stopped(const QString &text, const QString &resultFolder)
{
    TNBPDownloadResult result = failure(text);
    result.Tables = ReadStoredNbpTables(resultFolder);
    return result;
}

void logOutput(QProcess &process)
{
    // Standard output and standard error are joined and logged once, with an NBP prefix; empty
    // output logs nothing.
    const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    if (!output.isEmpty())
        LogMsg(QStringLiteral("NBP: ") + output);
}

} // namespace

QStringList NbpDownloader::BuildDownloaderArguments(const core::TDatabaseInfo &database)
{
    // Three connection arguments in a fixed order; the log line in run skips exactly these three.
    return {database.Host(), database.Path(), database.GetUserName()};
}

NbpDownloader::Setup NbpDownloader::For(const core::TDatabaseInfo &database, QString program, QString resultFolder,
                                        QString apiAddress)
{
    // The password goes into Setup on its own, not into the argument list, and run passes it
    // through the environment.
    return {std::move(program), std::move(resultFolder), std::move(apiAddress), BuildDownloaderArguments(database),
            database.GetPassword()};
}

NbpDownloader::NbpDownloader(Setup setup) : m_setup(std::move(setup))
{
    // Until the first run the last result is a failure with this text, so LastNbpDownloadResult
    // reports no success before a download.
    m_last.ErrorMessage = QStringLiteral("Nie pobierano tabel NBP.");
}

void NbpDownloader::DownloadNbpTables(const QDate &from, const QDate &to)
{
    // The date options follow the connection arguments, -f with the first day and -t with the
    // last.
    RunNbpDownloader({QStringLiteral("-f"), isoDate(from), QStringLiteral("-t"), isoDate(to)});
}

void NbpDownloader::DownloadTodaysNbpTable(const QDate &today)
{
    // A one-day period: from and to are both today.
    DownloadNbpTables(today, today);
}

void NbpDownloader::DownloadCurrentNbpTable()
{
    // Only the connection arguments are passed, with no date options.
    RunNbpDownloader({});
}

void NbpDownloader::RunNbpDownloader(const QStringList &extra)
{
    // A second request while a run is in progress is logged and dropped, and m_last keeps the
    // running download's result.
    if (m_running) {
        LogMsg(QStringLiteral("NBP: pobieranie już trwa, kolejne pominięte"));
        return;
    }
    m_running = true;
    // The guard clears the flag however this method leaves, including by an exception from run.
    struct EndRun {
        bool &running;
        ~EndRun() { running = false; }
    } endRun{m_running};
    // The connection arguments come first, so the log line in run can drop exactly the first
    // three.
    m_last = run(m_setup.connection + extra);
    // The stored count is logged on failure too when some tables were stored.
    const QString stored = QStringLiteral("NBP: pobrano tabel: %1").arg(m_last.Tables.Items().size());
    if (m_last.Success)
        LogMsg(stored);
    else
        LogMsg(m_last.StoredSome() ? stored + QStringLiteral("; ") + m_last.ErrorMessage
                                   : QStringLiteral("NBP: ") + m_last.ErrorMessage);
}

TNBPDownloadResult NbpDownloader::run(const QStringList &arguments)
{
    const QDir results(m_setup.resultFolder);
    // The folder is created if needed. Old result files are then removed so an error.txt or JSON
    // left by an earlier run cannot be read as this run's result.
    if (!QDir().mkpath(m_setup.resultFolder))
        return failure(QStringLiteral("Nie można utworzyć folderu ") + QDir::toNativeSeparators(m_setup.resultFolder));
    for (const char *name : {kNbpResultJsonName, kNbpErrorFileName}) {
        const QString path = results.filePath(QLatin1String(name));
        if (QFile::exists(path) && !QFile::remove(path))
            return failure(QStringLiteral("Nie można usunąć pliku ") + QDir::toNativeSeparators(path));
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password goes in the environment, not among the arguments that the log line below
    // prints.
    environment.insert(QStringLiteral("WX_NBP_DB_PASSWORD"), m_setup.password);
    environment.insert(QStringLiteral("WX_NBP_RESULT_FOLDER"), m_setup.resultFolder);
    environment.insert(QStringLiteral("WX_NBP_API_ADDRESS"), m_setup.apiAddress);
    environment.insert(QStringLiteral("WX_NBP_TIMEOUT_MS"), QString::number(m_setup.tableTimeoutMs));
    environment.insert(QStringLiteral("WX_NBP_DEADLINE_MS"), QString::number(m_setup.runDeadlineMs));
    process.setProcessEnvironment(environment);
    // The program runs in its own folder, so paths it opens relative to its working directory
    // resolve there.
    process.setWorkingDirectory(QFileInfo(m_setup.program).absolutePath());
    process.setProgram(m_setup.program);
    process.setArguments(arguments);

    // mid(3) drops the three connection arguments. For a period run the log shows the program,
    // then -f, the first date, -t and the last date.
    LogMsg(QStringLiteral("NBP: ") + m_setup.program + QLatin1Char(' ') + arguments.mid(3).join(QLatin1Char(' ')));
    // The wait allows the downloader's own deadline plus a grace period. A downloader that stops
    // at its deadline can then still exit and leave its files before this counts as a timeout.
    switch (core::RunAndWait(process, {kNbpBusyText, m_setup.runDeadlineMs + m_setup.exitGraceMs})) {
    case core::ProcessEnd::FailedToStart:
        return failure(QStringLiteral("Nie można uruchomić programu ") + QDir::toNativeSeparators(m_setup.program)
                       + QStringLiteral(": ") + process.errorString());
    case core::ProcessEnd::Cancelled:
        logOutput(process);
        // Tables the downloader had listed before being stopped are still read from the result
        // folder.
        return stopped(QStringLiteral("Pobieranie przerwane przez użytkownika. Tabele zapisane przed przerwaniem pozostają w bazie."),
                       m_setup.resultFolder);
    case core::ProcessEnd::TimedOut:
        logOutput(process);
        // The deadline is shown in whole seconds; 90000 ms shows as 90.
        return stopped(QStringLiteral("Program pobierający tabele nie zakończył pracy w czasie %1 s i został zatrzymany.")
                           .arg(m_setup.runDeadlineMs / 1000),
                       m_setup.resultFolder);
    case core::ProcessEnd::Finished:
        break;
    }
    logOutput(process);
    // After a normal end the result files alone decide success; the exit code is not checked.
    return ReadNbpDownloadResult(m_setup.resultFolder);
}

} // namespace wx::trading
