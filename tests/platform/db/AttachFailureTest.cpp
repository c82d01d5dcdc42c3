// A database that does not open for a reason the office mends itself: a
// server that is not running, a database file that is not there. The cashier
// reads in Polish what happened and what to check; the client library's
// English goes to the log.
#include "platform/db/AttachFailure.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerConnect.h"
#include "support/ClosedTcpPort.h"
#include "support/DatabaseTest.h"
#include "support/ReadOnlyFile.h"
#include "support/HangLimit.h"
#include "support/QtPrinters.h"
#include "support/ServerTestDatabase.h"
#include "support/TestDatabase.h"
#include "support/TemporaryAppLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>

namespace wx::db {
namespace {

constexpr qint64 kNetworkError = 335544721;  // Unable to complete network request to host
constexpr qint64 kConnectError = 335544722;  // Failed to establish a connection
constexpr qint64 kLookupError = 335544704;   // Failed to locate host machine
constexpr qint64 kConnectReject = 335544421; // connection rejected by remote interface
constexpr qint64 kIoError = 335544344;       // I/O error during "open" operation for file
constexpr qint64 kOpenError = 335544734;     // Error while trying to open file
constexpr qint64 kReadError = 335544736;     // Error while trying to read from file
constexpr qint64 kRandom = 335544382;        // the engine's own text ("File size is less than expected")
constexpr qint64 kWriteError = 335544737;    // Error while trying to write to file
constexpr qint64 kDbCorrupt = 335544335;     // database file appears corrupt
constexpr qint64 kLogin = 335544472;         // Your user name and password are not defined
constexpr qint64 kBadDbFormat = 335544323;   // file ... is not a valid database
constexpr qint64 kNoPriv = 335544352;        // no permission for read-write access to database
constexpr qint64 kReadOnlyDatabase = 335544765; // attempted update on read-only database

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

// A database file the office cannot use as it is: cut short (a copy that
// stopped half way), no database at all, or one that takes no writes. The
// engine's words go to the log.
TEST(AttachFailureTest, ADatabaseFileThatIsDamagedOrReadOnlyIsToldInPolish)
{
    const struct {
        const char *name;
        std::function<void(const QString &path)> spoil;
        std::function<QString(const QString &path)> expected;
        const char *engineWords;
    } cases[] = {
        // Its header and the page after it: the engine reads on past the end.
        {"cut short", [](const QString &path) { QFile::resize(path, 2 * 8192); },
         [](const QString &path) { return DatabaseFileDamagedMessage(path); }, "File size is less than expected"},
        {"not a database",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(64 * 1024, 'x'));
         },
         [](const QString &path) {
             return QStringLiteral("Plik bazy danych %1 jest uszkodzony albo nie jest bazą danych programu. Sprawdź "
                                   "ścieżkę bazy danych w ustawieniach połączenia; jeśli jest poprawna, odtwórz bazę "
                                   "danych z kopii zapasowej.")
                 .arg(path);
         },
         "is not a valid database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::TestDatabase database;
        c.spoil(database.path());
        TemporaryAppLog log;

        EXPECT_EQ(openFailure(database.params()), c.expected(database.path()));
        const QStringList logged = clientWordsIn(log);
        ASSERT_EQ(logged.size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(logged.first().contains(QString::fromLatin1(c.engineWords))) << qPrintable(logged.first());
    }

    const test::TestDatabase database;
    const test::ReadOnlyFile readOnly(database.path());
    if (!readOnly.problem().isEmpty())
        GTEST_SKIP() << qPrintable(readOnly.problem());
    TemporaryAppLog log;
    EXPECT_EQ(openFailure(database.params()),
              QStringLiteral("Plik bazy danych %1 albo dysk, na którym leży, jest tylko do odczytu, a program musi "
                             "zapisywać w bazie danych. Sprawdź prawo zapisu do pliku bazy danych i czy dysk nie jest "
                             "tylko do odczytu.")
                  .arg(database.path()));
    const QStringList logged = clientWordsIn(log);
    ASSERT_EQ(logged.size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("no permission for read-write access"))) << qPrintable(logged.first());
}

// A server user whose password in the settings is not the one the server has.
TEST(AttachFailureTest, AUserAndPasswordTheServerRefusesAreToldInPolishNamingTheServerAndTheUser)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase database;
    db::Attachment administrator = database.attach();
    test::executeCommitted(administrator, QStringLiteral("create or alter user WX_KASJER password 'dobre-haslo'"));
    ConnectionParams params = database.params();
    params.user = QStringLiteral("WX_KASJER");
    params.password = QStringLiteral("inne-haslo");
    TemporaryAppLog log;

    const QString message = openFailure(params);
    test::executeCommitted(administrator, QStringLiteral("drop user WX_KASJER"));

    EXPECT_EQ(message, QStringLiteral("Serwer bazy danych %1 odmówił połączenia: nieprawidłowa nazwa użytkownika "
                                      "(WX_KASJER) lub hasło. Sprawdź nazwę użytkownika i hasło w ustawieniach "
                                      "połączenia.")
                           .arg(ServerOf(params.database)));
    const QStringList logged = clientWordsIn(log);
    ASSERT_EQ(logged.size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Your user name and password are not defined")))
        << qPrintable(logged.first());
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
        {"a wrong password", onServer, {kLogin}, {}, atOnce,
         QStringLiteral("Serwer bazy danych serwer/3051 odmówił połączenia: nieprawidłowa nazwa użytkownika (KASJER) lub "
                        "hasło. Sprawdź nazwę użytkownika i hasło w ustawieniach połączenia.")},
        {"not a database", local, {kBadDbFormat}, {}, atOnce,
         QStringLiteral("Plik bazy danych /srv/kantor/wexlor.fdb jest uszkodzony albo nie jest bazą danych programu. "
                        "Sprawdź ścieżkę bazy danych w ustawieniach połączenia; jeśli jest poprawna, odtwórz bazę "
                        "danych z kopii zapasowej.")},
        {"a file cut short", onServer, {kIoError, kRandom}, {}, atOnce, DatabaseFileDamagedMessage(onServer)},
        {"a file cut short on a Windows server", onServer, {kIoError, kReadError}, {SystemError::Kind::Windows, 38, {}},
         atOnce, DatabaseFileDamagedMessage(onServer)},
        {"a read that the disk failed", local, {kIoError, kReadError}, {SystemError::Kind::Unix, EIO, {}}, atOnce,
         QStringLiteral("Nie można odczytać pliku bazy danych /srv/kantor/wexlor.fdb: błąd urządzenia (dysk może być "
                        "uszkodzony lub odłączony).")},
        {"a file not to be written", local, {kNoPriv}, {}, atOnce,
         QStringLiteral("Plik bazy danych /srv/kantor/wexlor.fdb albo dysk, na którym leży, jest tylko do odczytu, a "
                        "program musi zapisywać w bazie danych. Sprawdź prawo zapisu do pliku bazy danych i czy dysk "
                        "nie jest tylko do odczytu.")},
        {"a full disk on the server", onServer, {kIoError, kWriteError},
         {SystemError::Kind::Text, 0, QStringLiteral("No space left on device")}, atOnce,
         QStringLiteral("Brak miejsca na dysku, na którym leży plik bazy danych /srv/kantor/wexlor.fdb na serwerze "
                        "serwer/3051: nie można w nim zapisać danych. Zwolnij miejsce na tym dysku.")},
        {"a full disk of a Windows server", onServer, {kIoError, kWriteError}, {SystemError::Kind::Windows, 112, {}},
         atOnce, DatabaseDiskFullMessage(onServer)},
        {"a read-only disk under a write", local, {kIoError, kWriteError}, {SystemError::Kind::Unix, EROFS, {}}, atOnce,
         DatabaseFileReadOnlyMessage(local)},
        {"a database the engine keeps read-only", local, {kReadOnlyDatabase}, {}, atOnce,
         QStringLiteral("Baza danych /srv/kantor/wexlor.fdb jest w trybie tylko do odczytu, a program musi w niej "
                        "zapisywać. Przełącz bazę danych w tryb odczytu i zapisu (gfix -mode read_write) albo wybierz "
                        "inną bazę danych.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionParams params;
        params.database = c.database;
        params.user = QStringLiteral("KASJER");
        const DbError client(QStringLiteral("the client's words"), -902, QStringLiteral("08006"), c.codes, c.system);
        TemporaryAppLog log;
        const DbError told = AttachFailureInPolish(params, client, c.waitedMs);
        EXPECT_EQ(told.message(), c.expected.isEmpty() ? client.message() : c.expected);
        EXPECT_EQ(told.codes(), client.codes());
        EXPECT_EQ(clientWordsIn(log).size(), c.expected.isEmpty() ? 0 : 1) << qPrintable(log.texts().join('\n'));
    }
}

// A call on a database already open: a full disk and a database kept
// read-only are told as at the open, a full disk under another file of the
// engine naming that file; a missing right to a table, which the engine also
// says as "no permission", is no read-only file. An error told on its way up
// is not told, nor logged, twice.
TEST(AttachFailureTest, ACallIsToldInPolishOnlyWhenTheDatabasesFileOrModeIsItsCause)
{
    ConnectionParams params;
    params.database = QStringLiteral("/srv/kantor/wexlor.fdb");
    const SystemError full{SystemError::Kind::Unix, ENOSPC, {}};
    const struct {
        const char *name;
        QList<qint64> codes;
        SystemError system;
        QString ioFile;
        QString expected; // empty: the client's words stay
    } cases[] = {
        {"a full disk", {kIoError, kWriteError}, full, params.database, DatabaseDiskFullMessage(params.database)},
        {"the database's file in a Windows server's spelling", {kIoError, kWriteError}, full,
         QStringLiteral("/SRV/KANTOR\\wexlor.fdb"), DatabaseDiskFullMessage(params.database)},
        // The disk of the engine's sort files, not of the database.
        {"a full disk under another file", {kIoError, kWriteError}, full, QStringLiteral("/tmp/firebird/fb_sort_x"),
         QStringLiteral("Nie można zapisać w pliku /tmp/firebird/fb_sort_x: brak miejsca na dysku.")},
        {"a database kept read-only", {kReadOnlyDatabase}, {}, {}, DatabaseModeReadOnlyMessage(params.database)},
        // A page found wrong, as a disk that filled up under the engine may leave it.
        {"a damaged page", {kDbCorrupt}, {}, {}, DatabaseFileDamagedMessage(params.database)},
        {"no right to a table", {kNoPriv}, {}, {}, {}},
        {"a lock conflict", {335544345, 335544336}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DbError client(QStringLiteral("the client's words"), -902, QStringLiteral("08006"), c.codes, c.system,
                             c.ioFile);
        TemporaryAppLog log;
        const DbError told = CallFailureInPolish(params, client);
        EXPECT_EQ(told.message(), c.expected.isEmpty() ? client.message() : c.expected);
        EXPECT_EQ(told.codes(), client.codes());
        EXPECT_EQ(CallFailureInPolish(params, told).message(), told.message());
        EXPECT_EQ(log.texts().filter(QStringLiteral("the client's words")).size(), c.expected.isEmpty() ? 0 : 1)
            << qPrintable(log.texts().join('\n'));
    }
}

} // namespace
} // namespace wx::db
