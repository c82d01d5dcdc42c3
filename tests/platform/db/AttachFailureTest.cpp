// A database that does not open for a reason the office mends itself: a
// server that is not running, a database file that is not there. The cashier
// reads in Polish what happened and what to check; the client library's
// English goes to the log.
#include "platform/db/AttachFailure.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerConnect.h"
#include "support/ClosedTcpPort.h"
#include "support/HangLimit.h"
#include "support/ServerTestDatabase.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>

namespace wx::db {
namespace {

constexpr qint64 kNetworkError = 335544721;  // Unable to complete network request to host
constexpr qint64 kConnectError = 335544722;  // Failed to establish a connection
constexpr qint64 kLookupError = 335544704;   // Failed to locate host machine
constexpr qint64 kConnectReject = 335544421; // connection rejected by remote interface
constexpr qint64 kIoError = 335544344;       // I/O error during "open" operation for file
constexpr qint64 kOpenError = 335544734;     // Error while trying to open file

// The message the open of `params` ended with; run aside, so that an open
// without end fails the test instead of holding it.
QString openFailure(const ConnectionParams &params)
{
    auto open = std::async(std::launch::async, [params]() -> QString {
        try {
            Attachment::open(params);
            return QStringLiteral("(opened)");
        } catch (const DbError &error) {
            return error.message();
        }
    });
    if (open.wait_for(std::chrono::milliseconds(test::kHangLimitMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the open still waits";
        open.wait();
    }
    return open.get();
}

// The log's lines about the failed open, which carry the client's own words.
QStringList clientWordsIn(const TemporaryAppLog &log)
{
    return log.texts().filter(QStringLiteral("Otwarcie bazy danych "));
}

TEST(AttachFailureTest, AServerThatIsNotRunningIsToldInPolishNamingTheServerAndWhatToCheck)
{
    const test::ClosedTcpPort closed;
    ASSERT_TRUE(closed.found());
    ConnectionParams params;
    params.database = closed.databaseAt(QStringLiteral("/srv/kantor/wexlor.fdb"));
    params.password = QStringLiteral("masterkey");
    TemporaryAppLog log;

    const QString message = openFailure(params);

    EXPECT_EQ(message, ServerUnreachableMessage(params.database, false));
    EXPECT_EQ(message, QStringLiteral("Nie można połączyć się z serwerem bazy danych 127.0.0.1/%1: serwer nie przyjmuje "
                                      "połączeń. Sprawdź, czy komputer serwera jest włączony i czy działa na nim serwer "
                                      "bazy danych Firebird, oraz czy adres serwera i jego port (domyślnie 3050) w "
                                      "ustawieniach połączenia są poprawne.")
                           .arg(closed.port()));
    const QStringList logged = clientWordsIn(log);
    ASSERT_EQ(logged.size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Unable to complete network request"))) << qPrintable(logged.first());
}

TEST(AttachFailureTest, ADatabaseFileThatIsNotThereIsToldInPolish)
{
    QTemporaryDir folder;
    ConnectionParams params;
    params.database = folder.filePath(QStringLiteral("brak/wexlor2019.fdb"));
    TemporaryAppLog log;

    EXPECT_EQ(openFailure(params), QStringLiteral("Plik bazy danych %1 nie istnieje. Sprawdź ścieżkę bazy danych w "
                                                  "ustawieniach połączenia.")
                                       .arg(params.database));
    const QStringList logged = clientWordsIn(log);
    ASSERT_EQ(logged.size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("I/O error"))) << qPrintable(logged.first());
}

TEST(AttachFailureTest, ADatabaseFileThatIsNotOnTheServerIsToldInPolishNamingTheServer)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase database;
    ConnectionParams params = database.params();
    const QString server = ServerOf(params.database);
    const QString missing = database.path() + QStringLiteral(".brak");
    params.database = server + QLatin1Char(':') + missing;

    EXPECT_EQ(openFailure(params), QStringLiteral("Plik bazy danych %1 na serwerze %2 nie istnieje. Sprawdź ścieżkę "
                                                  "bazy danych w ustawieniach połączenia.")
                                       .arg(missing, server));
}

// What each cause reads as, from the codes the client gives; an error of
// another cause keeps the client's words.
TEST(AttachFailureTest, EachCauseIsToldByTheCodesTheClientGives)
{
    const QString onServer = QStringLiteral("serwer/3051:/srv/kantor/wexlor.fdb");
    const QString local = QStringLiteral("/srv/kantor/wexlor.fdb");
    const qint64 atOnce = 30;
    const qint64 atTheLimit = qint64(kConnectTimeoutSeconds) * 1000;
    const SystemError noFile{SystemError::Kind::Unix, ENOENT, {}};
    const struct {
        const char *name;
        QString database;
        QList<qint64> codes;
        SystemError system;
        qint64 waitedMs;
        QString expected; // empty: the client's words stay
    } cases[] = {
        {"refused", onServer, {kNetworkError, kConnectError}, {}, atOnce, ServerUnreachableMessage(onServer, false)},
        {"no such host", onServer, {kNetworkError, kLookupError}, {}, atOnce, ServerUnreachableMessage(onServer, true)},
        {"silent to the limit", onServer, {kNetworkError}, {}, atTheLimit, ServerSilentMessage(onServer)},
        {"rejected at the limit", onServer, {kConnectReject}, {}, atTheLimit, ServerSilentMessage(onServer)},
        {"rejected at once", onServer, {kConnectReject}, {}, atOnce, {}},
        {"no file on the server", onServer, {kIoError, kOpenError}, noFile, atOnce,
         QStringLiteral("Plik bazy danych /srv/kantor/wexlor.fdb na serwerze serwer/3051 nie istnieje. Sprawdź ścieżkę "
                        "bazy danych w ustawieniach połączenia.")},
        {"no file on a Windows server", onServer, {kIoError, kOpenError},
         {SystemError::Kind::Text, 0, QStringLiteral("The system cannot find the path specified.")}, atOnce,
         DatabaseFileMissingMessage(onServer)},
        {"no file by the Windows code", local, {kIoError, kOpenError}, {SystemError::Kind::Windows, 2, {}}, atOnce,
         DatabaseFileMissingMessage(local)},
        {"no right to the server's file", onServer, {kIoError, kOpenError},
         {SystemError::Kind::Text, 0, QStringLiteral("Permission denied")}, atOnce,
         QStringLiteral("Nie można otworzyć pliku bazy danych /srv/kantor/wexlor.fdb na serwerze serwer/3051: brak "
                        "uprawnień dostępu do pliku lub folderu.")},
        {"a reason not known here", onServer, {kIoError, kOpenError},
         {SystemError::Kind::Text, 0, QStringLiteral("Stale file handle")}, atOnce, {}},
        {"no local file", local, {kIoError, kOpenError}, noFile, atOnce, DatabaseFileMissingMessage(local)},
        {"a file not to be read", local, {kIoError, kOpenError}, {SystemError::Kind::Unix, EACCES, {}}, atOnce,
         QStringLiteral("Nie można otworzyć pliku bazy danych /srv/kantor/wexlor.fdb: brak uprawnień dostępu do pliku "
                        "lub folderu.")},
        {"an I/O error without the system's reason", local, {kIoError, kOpenError}, {}, atOnce, {}},
        {"a wrong password", onServer, {335544472}, {}, atOnce, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionParams params;
        params.database = c.database;
        const DbError client(QStringLiteral("the client's words"), -902, QStringLiteral("08006"), c.codes, c.system);
        TemporaryAppLog log;
        const DbError told = AttachFailureInPolish(params, client, c.waitedMs);
        EXPECT_EQ(told.message(), c.expected.isEmpty() ? client.message() : c.expected);
        EXPECT_EQ(told.codes(), client.codes());
        EXPECT_EQ(clientWordsIn(log).size(), c.expected.isEmpty() ? 0 : 1) << qPrintable(log.texts().join('\n'));
    }
}

} // namespace
} // namespace wx::db
