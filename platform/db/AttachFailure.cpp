#include "platform/db/AttachFailure.h"

#include "platform/db/FbApi.h"
#include "platform/db/ServerConnect.h"

#include "lib/base/AppLog.h"
#include "lib/base/FileErrorText.h"

#include <QFileInfo>

#include <cerrno>

namespace wx::db {

namespace {

// The engine's clock and ours may differ this much over the connect limit.
constexpr qint64 kTimeoutSlackMs = 500;

// A Windows server's "file not found", "path not found", "access denied",
// "write protected" and "disk full" (of the disk and of the file's handle).
constexpr int kWindowsFileNotFound = 2;
constexpr int kWindowsPathNotFound = 3;
constexpr int kWindowsAccessDenied = 5;
constexpr int kWindowsWriteProtect = 19;
constexpr int kWindowsHandleDiskFull = 39;
constexpr int kWindowsDiskFull = 112;

const QString kCheckTheServer =
    QStringLiteral(" Sprawdź, czy komputer serwera jest włączony i czy działa na nim serwer bazy danych Firebird, oraz "
                   "czy adres serwera i jego port (domyślnie 3050) w ustawieniach połączenia są poprawne.");

QString fileOf(const QString &database)
{
    const QString text = database.trimmed();
    return IsOnServer(text) ? text.mid(text.indexOf(QLatin1Char(':')) + 1) : text;
}

QString fileAndPlace(const QString &database)
{
    const QString file = fileOf(database);
    return IsOnServer(database) ? QStringLiteral("%1 na serwerze %2").arg(file, ServerOf(database)) : file;
}

// Whether the engine's name of a file is the database's file. The engine
// names a file of this computer by its full path, links followed; a Windows
// server's names compare without letter case, and either slash.
bool sameFile(const QString &named, const QString &database)
{
    if (!IsOnServer(database)) {
        const QString canonical = QFileInfo(database.trimmed()).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == QFileInfo(named).canonicalFilePath())
            return true;
    }
    const auto plain = [](QString path) { return path.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')); };
    return plain(named).compare(plain(fileOf(database)), Qt::CaseInsensitive) == 0;
}

// The system's reason as an errno value; 0 for one not known here. A server
// sends its system's text in place of the number.
int reasonOf(const SystemError &system)
{
    switch (system.kind) {
    case SystemError::Kind::Unix: return system.number;
    case SystemError::Kind::Windows:
        switch (system.number) {
        case kWindowsFileNotFound:
        case kWindowsPathNotFound: return ENOENT;
        case kWindowsAccessDenied: return EACCES;
        case kWindowsWriteProtect: return EROFS;
        case kWindowsHandleDiskFull:
        case kWindowsDiskFull: return ENOSPC;
        default: return 0;
        }
    case SystemError::Kind::Text: {
        static const struct {
            const char *text;
            int reason;
        } kTexts[] = {
            {"No such file or directory", ENOENT},
            {"Permission denied", EACCES},
            {"The system cannot find the file specified.", ENOENT},
            {"The system cannot find the path specified.", ENOENT},
            {"Access is denied.", EACCES},
            {"No space left on device", ENOSPC},
            {"Read-only file system", EROFS},
            {"There is not enough space on the disk.", ENOSPC},
            {"The media is write protected.", EROFS},
        };
        for (const auto &known : kTexts)
            if (system.text == QLatin1StringView(known.text))
                return known.reason;
        return 0;
    }
    case SystemError::Kind::None: return 0;
    }
    return 0;
}

// What the engine was doing with the file when it failed, in the words "Nie
// można ... pliku bazy danych".
QString operationOf(const DbError &error)
{
    if (error.hasCode(isc_io_write_err))
        return QStringLiteral("zapisać w pliku");
    if (error.hasCode(isc_io_read_err))
        return QStringLiteral("odczytać pliku");
    if (error.hasCode(isc_io_create_err))
        return QStringLiteral("utworzyć pliku");
    return QStringLiteral("otworzyć pliku");
}

// The Polish text of an error the database's file or mode gives, at the open
// and at any write after it; empty when it is none of those told here.
QString databaseText(const ConnectionParams &params, const DbError &error)
{
    const QString &database = params.database;
    if (error.hasCode(isc_login))
        return LoginRefusedMessage(database, params.user);
    if (error.hasCode(isc_bad_db_format) || error.hasCode(isc_db_corrupt))
        return DatabaseFileDamagedMessage(database);
    if (error.hasCode(isc_read_only_database))
        return DatabaseModeReadOnlyMessage(database);
    if (!error.hasCode(isc_io_error))
        return {};
    const int reason = reasonOf(error.systemError());
    // Another file of the engine (a sort file of its temporary folder): its
    // own name and the system's reason.
    if (!error.ioFile().isEmpty() && !sameFile(error.ioFile(), database)) {
        const QString text = reason ? polishSystemError(reason) : QString();
        if (text.isEmpty())
            return {};
        const QString file = IsOnServer(database)
                                 ? QStringLiteral("%1 na serwerze %2").arg(error.ioFile(), ServerOf(database))
                                 : error.ioFile();
        return QStringLiteral("Nie można %1 %2: %3.").arg(operationOf(error), file, text);
    }
    // A read that found the file shorter than its pages say: the file was cut
    // short. The engine says so without a reason of the system, on Linux in a
    // text of its own ("File size is less than expected"), on Windows as a
    // failed read ("Reached the end of the file.").
    if ((error.hasCode(isc_io_read_err) || error.hasCode(isc_random)) && reason == 0)
        return DatabaseFileDamagedMessage(database);
    if (reason == ENOENT)
        return DatabaseFileMissingMessage(database);
    if (reason == ENOSPC)
        return DatabaseDiskFullMessage(database);
    if (error.hasCode(isc_io_write_err) && (reason == EROFS || reason == EACCES || reason == EPERM))
        return DatabaseFileReadOnlyMessage(database);
    if (const QString text = reason ? polishSystemError(reason) : QString(); !text.isEmpty())
        return QStringLiteral("Nie można %1 bazy danych %2: %3.").arg(operationOf(error), fileAndPlace(database), text);
    return {};
}

// The Polish text for an attach's error; empty when it is none of those told here.
QString attachText(const ConnectionParams &params, const DbError &error, qint64 waitedMs)
{
    const bool onServer = IsOnServer(params.database);
    if (onServer && (error.hasCode(isc_connect_reject) || error.hasCode(isc_network_error))
        && waitedMs >= qint64(kConnectTimeoutSeconds) * 1000 - kTimeoutSlackMs)
        return ServerSilentMessage(params.database);
    if (onServer && error.hasCode(isc_network_error))
        return ServerUnreachableMessage(params.database, error.hasCode(isc_net_lookup_err));
    // A file the engine cannot open for writing is opened for reading and
    // refused: "no permission for read-write access to database".
    if (error.hasCode(isc_no_priv))
        return DatabaseFileReadOnlyMessage(params.database);
    return databaseText(params, error);
}

// `logged` names the database and holds the engine's text.
DbError toldInPolish(const DbError &error, const QString &text, const QString &logged)
{
    // Told already on its way up.
    if (text.isEmpty() || text == error.message())
        return error;
    LogMsg(logged);
    return DbError(text, error.sqlCode(), error.sqlState(), error.codes(), error.systemError(), error.ioFile());
}

} // namespace

QString ServerOf(const QString &database)
{
    const QString text = database.trimmed();
    return text.left(text.indexOf(QLatin1Char(':')));
}

QString ServerSilentMessage(const QString &database)
{
    return QStringLiteral("Serwer bazy danych %1 nie odpowiada (brak odpowiedzi w ciągu %2 s).")
        .arg(ServerOf(database))
        .arg(kConnectTimeoutSeconds);
}

QString ServerUnreachableMessage(const QString &database, bool hostUnknown)
{
    const QString server = ServerOf(database);
    if (hostUnknown)
        return QStringLiteral("Nie można połączyć się z serwerem bazy danych %1: nie znaleziono w sieci komputera o "
                              "tej nazwie.")
                   .arg(server)
               + kCheckTheServer;
    return QStringLiteral("Nie można połączyć się z serwerem bazy danych %1: serwer nie przyjmuje połączeń.").arg(server)
           + kCheckTheServer;
}

QString DatabaseFileMissingMessage(const QString &database)
{
    return QStringLiteral("Plik bazy danych %1 nie istnieje. Sprawdź ścieżkę bazy danych w ustawieniach połączenia.")
        .arg(fileAndPlace(database));
}

QString LoginRefusedMessage(const QString &database, const QString &user)
{
    const QString who = user.trimmed().isEmpty() ? QStringLiteral("nieprawidłowa nazwa użytkownika lub hasło")
                                                 : QStringLiteral("nieprawidłowa nazwa użytkownika (%1) lub hasło")
                                                       .arg(user.trimmed());
    const QString refused = IsOnServer(database)
                                ? QStringLiteral("Serwer bazy danych %1 odmówił połączenia: %2.").arg(ServerOf(database), who)
                                : QStringLiteral("Baza danych %1 odmówiła połączenia: %2.").arg(database.trimmed(), who);
    return refused + QStringLiteral(" Sprawdź nazwę użytkownika i hasło w ustawieniach połączenia.");
}

QString DatabaseFileDamagedMessage(const QString &database)
{
    return QStringLiteral("Plik bazy danych %1 jest uszkodzony albo nie jest bazą danych programu. Sprawdź ścieżkę "
                          "bazy danych w ustawieniach połączenia; jeśli jest poprawna, odtwórz bazę danych z kopii "
                          "zapasowej.")
        .arg(fileAndPlace(database));
}

QString DatabaseFileReadOnlyMessage(const QString &database)
{
    return QStringLiteral("Plik bazy danych %1 albo dysk, na którym leży, jest tylko do odczytu, a program musi "
                          "zapisywać w bazie danych. Sprawdź prawo zapisu do pliku bazy danych i czy dysk nie jest "
                          "tylko do odczytu.")
        .arg(fileAndPlace(database));
}

QString DatabaseModeReadOnlyMessage(const QString &database)
{
    return QStringLiteral("Baza danych %1 jest w trybie tylko do odczytu, a program musi w niej zapisywać. Przełącz "
                          "bazę danych w tryb odczytu i zapisu (gfix -mode read_write) albo wybierz inną bazę danych.")
        .arg(fileAndPlace(database));
}

QString DatabaseDiskFullMessage(const QString &database)
{
    return QStringLiteral("Brak miejsca na dysku, na którym leży plik bazy danych %1: nie można w nim zapisać danych. "
                          "Zwolnij miejsce na tym dysku.")
        .arg(fileAndPlace(database));
}

DbError AttachFailureInPolish(const ConnectionParams &params, const DbError &error, qint64 waitedMs)
{
    return toldInPolish(error, attachText(params, error, waitedMs),
                        QStringLiteral("Otwarcie bazy danych %1 nie powiodło się: %2").arg(params.database, error.message()));
}

DbError CallFailureInPolish(const ConnectionParams &params, const DbError &error)
{
    return toldInPolish(error, databaseText(params, error),
                        QStringLiteral("Polecenie na bazie danych %1 nie powiodło się: %2")
                            .arg(params.database, error.message()));
}

} // namespace wx::db
