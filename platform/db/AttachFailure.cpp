#include "platform/db/AttachFailure.h"

#include "platform/db/FbApi.h"
#include "platform/db/ServerConnect.h"

#include "lib/base/AppLog.h"
#include "lib/base/FileErrorText.h"

#include <cerrno>

namespace wx::db {

namespace {

// The engine's clock and ours may differ this much over the connect limit.
constexpr qint64 kTimeoutSlackMs = 500;

// A Windows server's "file not found", "path not found" and "access denied".
constexpr int kWindowsFileNotFound = 2;
constexpr int kWindowsPathNotFound = 3;
constexpr int kWindowsAccessDenied = 5;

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

// The system's reason as an errno value; 0 for one not known here. A server
// sends its system's text in place of the number.
int reasonOf(const SystemError &system)
{
    switch (system.kind) {
    case SystemError::Kind::Unix: return system.number;
    case SystemError::Kind::Windows:
        if (system.number == kWindowsFileNotFound || system.number == kWindowsPathNotFound)
            return ENOENT;
        return system.number == kWindowsAccessDenied ? EACCES : 0;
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

// The Polish text for the error; empty when it is none of those told here.
QString polishText(const ConnectionParams &params, const DbError &error, qint64 waitedMs)
{
    const bool onServer = IsOnServer(params.database);
    if (onServer && (error.hasCode(isc_connect_reject) || error.hasCode(isc_network_error))
        && waitedMs >= qint64(kConnectTimeoutSeconds) * 1000 - kTimeoutSlackMs)
        return ServerSilentMessage(params.database);
    if (onServer && error.hasCode(isc_network_error))
        return ServerUnreachableMessage(params.database, error.hasCode(isc_net_lookup_err));
    if (error.hasCode(isc_io_error)) {
        const int reason = reasonOf(error.systemError());
        if (reason == ENOENT)
            return DatabaseFileMissingMessage(params.database);
        if (const QString text = reason ? polishSystemError(reason) : QString(); !text.isEmpty())
            return QStringLiteral("Nie można otworzyć pliku bazy danych %1: %2.").arg(fileAndPlace(params.database), text);
    }
    return {};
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

DbError AttachFailureInPolish(const ConnectionParams &params, const DbError &error, qint64 waitedMs)
{
    const QString text = polishText(params, error, waitedMs);
    if (text.isEmpty())
        return error;
    LogMsg(QStringLiteral("Otwarcie bazy danych %1 nie powiodło się: %2").arg(params.database, error.message()));
    return DbError(text, error.sqlCode(), error.sqlState(), error.codes(), error.systemError());
}

} // namespace wx::db
