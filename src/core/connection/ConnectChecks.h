#pragma once
// What the connection data module makes sure of after connecting: the schema
// version, this workstation's desk (TERMINALE), the administrator account, and,
// once per database, the initial rights of every cashier, the stored passwords in
// their hash form, the bearer customer and the local currency PLN.

#include "src/core/hub/Interfejsy.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace wx::core {

// The connection is refused for a reason the user is told as it stands.
class ConnectionRefused : public std::runtime_error {
public:
    explicit ConnectionRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The reason a start gives when another program starting on the same database
// kept the rows both write once for longer than a start takes (the engine's
// words go to the log).
inline const QString kStartMetAnotherStart = QStringLiteral(
    "Inny program, który uruchamia się w tej chwili na tej samej bazie danych, zapisuje w niej te same dane "
    "początkowe i nie skończył tego w ciągu 10 s. Uruchom program ponownie za chwilę. Jeśli to się powtórzy, "
    "zamknij wszystkie programy pracujące na tej bazie i uruchom program ponownie.");

class ConnectChecks : public TSqlDataHelper {
public:
    static constexpr int kAdministratorId = 0;
    // The rights every cashier is given once per database.
    static const QList<int> kInitialRights;

    using TSqlDataHelper::TSqlDataHelper;

    // "select max(ver) from dbver"; -1 when the table is empty.
    int SchemaVersion();

    struct Workstation {
        int deskNo = 0;
        QString stationName; // empty for a desk fixed in the client settings
    };
    // With no fixed desk (below 0) the computer is looked up by its name cut to 40
    // characters in any letter case: found, its row is marked running; not found,
    // it is registered under the next desk number. Another program of the same
    // computer registering it at the same moment is met: its row is taken as
    // this computer's. A fixed desk must have a row: ConnectionRefused with
    // UnregisteredDeskMessage otherwise.
    Workstation RegisterWorkstation(const QString &computerName, int fixedDeskNo,
                                    const QString &settingsFile = QStringLiteral("client-settings.ini"));
    // "Brak kasy o numerze " + number, then where the number is set, the desks
    // the database has, and how a desk is registered.
    static QString UnregisteredDeskMessage(int fixedDeskNo, QList<int> registered, const QString &settingsFile);
    // Marks the computer's row as stopped when it has one.
    void MarkWorkstationStopped(const QString &computerName);

    // The steps below write what a database holds once. Another program
    // starting at the same moment on the same database may make the same
    // write: what it stored first stands, is not written again, and is logged.

    // Deletes every other account whose login is ADMIN in any letter case (with its
    // rights), then creates the administrator (id 0, login ADMIN) with the initial
    // password when there is none.
    void EnsureAdministrator(const QString &initialPassword);
    // Replaces the stored rights of every cashier by rights 1 and 3.
    void GrantInitialRights(IAccessRights &rights);
    // Every stored password that is not 40 characters long becomes its hash.
    void ConvertPasswords();
    // The bearer customer (id 0, "OKAZICIEL") and the currency PLN, each created
    // when missing.
    void EnsureBearerAndLocalCurrency();

private:
    // Runs the work in the helper's own write transaction, committed at the end and
    // rolled back when the work fails.
    template <typename Work>
    void inOwnTransaction(Work work);
};

} // namespace wx::core
