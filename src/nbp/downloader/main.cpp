// The NBP downloader: stores the central bank's fixing tables in the database
// named by its arguments and leaves its result files (DownloaderArguments.h,
// ResultFiles.h). Exit code 0 after success, 1 after a failure told in
// "error.txt" (a local database that another program holds and no longer
// serves among them, told when its open passes its limit or a call on it
// outlasts the run's deadline), 2 when there is no result folder to tell it in.

#include "src/nbp/DownloaderArguments.h"
#include "src/nbp/NbpDownload.h"
#include "src/nbp/ResultFiles.h"

#include "platform/db/Attachment.h"
#include "platform/db/OpenWait.h"
#include "platform/db/ServerWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstdio>
#include <exception>

using namespace wx::nbp;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString resultFolder = environment.value(QLatin1String(kResultFolderVariable));
    if (resultFolder.isEmpty() || !QDir().mkpath(resultFolder) || !RemoveResultFiles(resultFolder)) {
        std::fprintf(stderr, "nbp-downloader: no usable result folder (%s)\n", kResultFolderVariable);
        return 2;
    }
    try {
        WriteErrorFile(resultFolder, UnfinishedRunText());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "nbp-downloader: %s\n", e.what());
        return 2;
    }
    try {
        const DownloaderArguments arguments =
            ParseDownloaderArguments(application.arguments().mid(1), environment);
        // The run's time counts from its start, the database's opening included.
        const QDeadlineTimer deadline(arguments.runDeadlineMs);
        // A call on the database is given up at the run's deadline. Given up on
        // a local database it may leave the process waiting in the engine,
        // which then ends the process (ServerWait.h): the error file is
        // written first.
        QString givenUp;
        wx::db::SetServerWaitHandler([&](const QString &database, wx::db::ServerCallKind call,
                                         const std::function<bool()> &finished) {
            while (!finished() && !deadline.hasExpired())
                QThread::msleep(20);
            if (finished())
                return;
            givenUp = wx::db::CallGivenUpMessage(database, call);
            try {
                WriteErrorFile(resultFolder, givenUp);
            } catch (const std::exception &e) { // the call is given up all the same
                std::fprintf(stderr, "nbp-downloader: %s\n", e.what());
            }
        });
        wx::db::Attachment database;
        try {
            database = wx::db::Attachment::open(arguments.connection);
        } catch (const std::exception &e) {
            WriteErrorFile(resultFolder, QStringLiteral("Nie można otworzyć bazy danych: ") + QString::fromUtf8(e.what()));
            // A local database held past its limit leaves the open waiting in
            // the engine, which would hold the exit too.
            wx::db::EndProcessIfAnOpenStillWaits(1);
            return 1;
        }
        NbpFetcher fetcher(arguments.apiAddress, arguments.timeoutMs);
        NbpDownload download(database, fetcher, deadline);
        download.OnStored([&resultFolder](const QList<NbpTable> &stored) { WriteStoredTablesFile(resultFolder, stored); });
        try {
            download.Run(arguments.period);
        } catch (const std::exception &e) {
            // The error first: a run cut short between the two files never
            // leaves what reads as a success.
            QString error = QString::fromUtf8(e.what());
            if (!givenUp.isEmpty())
                error += QLatin1Char('\n') + givenUp;
            WriteErrorFile(resultFolder, error);
            // Listed after each answer already; once more in case that last
            // listing is what failed.
            try {
                if (!download.Stored().isEmpty())
                    WriteStoredTablesFile(resultFolder, download.Stored());
            } catch (const std::exception &listing) { // the error file still tells the failure
                std::fprintf(stderr, "nbp-downloader: %s\n", listing.what());
            }
            return 1;
        }
        // The listing whole before the unfinished run's error goes: a run cut
        // short between the two never reads as a success.
        WriteStoredTablesFile(resultFolder, download.Stored());
        if (!RemoveErrorFile(resultFolder)) {
            std::fprintf(stderr, "nbp-downloader: %s stays\n", kErrorFileName);
            return 1;
        }
        return 0;
    } catch (const std::exception &e) {
        try {
            WriteErrorFile(resultFolder, QString::fromUtf8(e.what()));
        } catch (const std::exception &) {
            std::fprintf(stderr, "nbp-downloader: %s\n", e.what());
        }
        return 1;
    }
}
