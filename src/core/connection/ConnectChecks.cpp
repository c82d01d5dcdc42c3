#include "src/core/connection/ConnectChecks.h"

#include "lib/base/AppLog.h"
#include "src/core/login/HashPassword.h"
#include "src/core/sql/ConcurrentWrite.h"
#include "src/core/workdays/TTerminaleDb.h"

#include <QStringList>

#include <algorithm>

namespace wx::core {

const QList<int> ConnectChecks::kInitialRights{1, 3};

namespace {

const QString kAdministratorLogin = QStringLiteral("ADMIN");

} // namespace

template <typename Work>
void ConnectChecks::inOwnTransaction(Work work)
{
    StartTransaction();
    try {
        work();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

int ConnectChecks::SchemaVersion()
{
    const QVariant version = SelectValue(QStringLiteral("select max(ver) from dbver"));
    return version.isNull() ? -1 : version.toInt();
}

QString ConnectChecks::UnregisteredDeskMessage(int fixedDeskNo, QList<int> registered, const QString &settingsFile)
{
    std::sort(registered.begin(), registered.end());
    QStringList numbers;
    for (const int deskNo : registered)
        numbers << QString::number(deskNo);
    const QString desks = numbers.isEmpty() ? QStringLiteral("W bazie nie ma jeszcze żadnej kasy.")
                                            : QStringLiteral("Zarejestrowane kasy: %1.").arg(numbers.join(u", "));
    return QStringLiteral("Brak kasy o numerze %1\n\n"
                          "Numer kasy tego komputera jest ustawiony w pliku %2 (UseTerminalNo=%1 w sekcji "
                          "[customer]), a w bazie nie ma kasy o tym numerze. %3\n\n"
                          "Kasę rejestruje pierwsze uruchomienie programu na komputerze bez tego ustawienia: usuń "
                          "UseTerminalNo z pliku i uruchom program; numer nadany kasie pokaże okno \"Stanowiska\". "
                          "Dopiero numer zarejestrowanej kasy można wpisać w UseTerminalNo.")
        .arg(fixedDeskNo)
        .arg(settingsFile, desks);
}

ConnectChecks::Workstation ConnectChecks::RegisterWorkstation(const QString &computerName, int fixedDeskNo,
                                                              const QString &settingsFile)
{
    TTerminaleDb terminals(Database());
    if (fixedDeskNo >= 0) {
        if (terminals.GetTerminalName(fixedDeskNo).isEmpty()) {
            QList<int> registered;
            terminals.ForEachTerminal([&registered](const TTerminal &terminal) { registered << terminal.NRKASY; });
            throw ConnectionRefused(UnregisteredDeskMessage(fixedDeskNo, registered, settingsFile));
        }
        return {fixedDeskNo, QString()};
    }

    Workstation workstation;
    terminals.StartTransaction();
    try {
        for (;;) {
            if (std::optional<TTerminal> terminal = terminals.GetTerminal(computerName)) {
                // Updated under the name it is stored with, whatever the letter case of
                // the computer's name today. Another program of this computer may be
                // marking it at the same moment: its short transaction is waited for.
                terminal->STAN = 1;
                terminal->DATACZAS = QDateTime::currentDateTime();
                StoreUnlessStoredMeanwhile([&] { terminals.Update(*terminal); }, [] { return false; });
                workstation = {terminal->NRKASY, terminal->NAZWA};
                break;
            }
            TTerminal added;
            added.NAZWA = TTerminaleDb::StoredName(computerName);
            added.STAN = 1;
            added.DATACZAS = QDateTime::currentDateTime();
            if (const std::optional<int> deskNo = terminals.InsertWithNextDeskNo(added)) {
                workstation = {*deskNo, added.NAZWA};
                break;
            }
            LogMsg(QStringLiteral("Komputer %1 został zarejestrowany w międzyczasie przez inny program tego komputera")
                       .arg(added.NAZWA));
        }
        terminals.Commit();
    } catch (...) {
        terminals.Rollback();
        throw;
    }
    return workstation;
}

void ConnectChecks::MarkWorkstationStopped(const QString &computerName)
{
    TTerminaleDb terminals(Database());
    if (std::optional<TTerminal> terminal = terminals.GetTerminal(computerName)) {
        terminal->STAN = 0;
        terminal->DATACZAS = QDateTime::currentDateTime();
        terminals.Update(*terminal);
    }
}

// Another program starting at the same moment on the same database makes the
// same writes. Its row, stored or still being stored, meets this program's
// write by its key or lock: once it is stored, it is taken as it stands and
// this program's write is given up (StoreUnlessStoredMeanwhile).

void ConnectChecks::EnsureAdministrator(const QString &initialPassword)
{
    inOwnTransaction([&] {
        const auto accountStored = [&](int id) {
            return SelectRow(QStringLiteral("select IDKASJERA from kasjerzy where idkasjera = :ID"),
                             {{QStringLiteral("ID"), id}})
                .has_value();
        };
        const QList<db::Row> accounts = SelectRows(
            QStringLiteral("select IDKASJERA from kasjerzy where idkasjera = 0 or upper(login) = :admin"),
            {{QStringLiteral("admin"), kAdministratorLogin}});
        bool administratorExists = false;
        for (const db::Row &account : accounts) {
            const int id = account.value(0).toInt();
            if (id == kAdministratorId) {
                administratorExists = true;
                continue;
            }
            // Rights left behind would pass to the next cashier given this id.
            const auto deleteAccount = [&] {
                ExecSQL(OwnTransaction(), QStringLiteral("delete from KASJERZY_UPRAWNIENIA where IDKASJERA = :ID"),
                        {{QStringLiteral("ID"), id}});
                ExecSQL(OwnTransaction(), QStringLiteral("delete from kasjerzy where idkasjera = :ID"),
                        {{QStringLiteral("ID"), id}});
            };
            if (!StoreUnlessStoredMeanwhile(deleteAccount, [&] { return !accountStored(id); }))
                LogMsg(QStringLiteral("Konto %1 o loginie ADMIN usunął w międzyczasie inny program").arg(id));
        }
        // Created also when the only account found was another one named ADMIN.
        if (administratorExists)
            return;
        const auto createAdministrator = [&] {
            ExecSQL(OwnTransaction(),
                    QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) "
                                   "values (0, 'ADMIN', 'Administrator', :HASLO, 0)"),
                    {{QStringLiteral("HASLO"), HashPassword(initialPassword)}});
        };
        if (!StoreUnlessStoredMeanwhile(createAdministrator, [&] { return accountStored(kAdministratorId); }))
            LogMsg(QStringLiteral("Konto administratora utworzył w międzyczasie inny program"));
    });
}

void ConnectChecks::GrantInitialRights(IAccessRights &rights)
{
    for (const db::Row &cashier : SelectRows(QStringLiteral("select * from kasjerzy"))) {
        const int id = cashier.value(QStringLiteral("IDKASJERA")).toInt();
        const auto granted = [&] { return rights.GetRights(id) == kInitialRights; };
        // Saving the rights a cashier holds writes nothing: after meeting
        // another program's rows, a try that finds them stored is that
        // program's grant.
        bool metAnother = false;
        StoreUnlessStoredMeanwhile(
            [&] {
                if (metAnother && granted())
                    return;
                rights.SaveRights(id, kInitialRights);
                metAnother = false;
            },
            [&] {
                metAnother = true;
                return granted();
            });
        if (metAnother)
            LogMsg(QStringLiteral("Uprawnienia początkowe kasjera %1 nadał w międzyczasie inny program").arg(id));
    }
}

void ConnectChecks::ConvertPasswords()
{
    inOwnTransaction([&] {
        const QList<db::Row> cashiers =
            SelectRows(QStringLiteral("select IDKASJERA, HASLO from kasjerzy where haslo is not null"));
        for (const db::Row &cashier : cashiers) {
            const QString stored = cashier.value(1).toString();
            if (stored.size() == kPasswordHashLength)
                continue;
            // Only the password read is replaced: one converted or changed
            // meanwhile is left as it stands.
            bool changedMeanwhile = false;
            StoreUnlessStoredMeanwhile(
                [&] {
                    ExecSQL(OwnTransaction(),
                            QStringLiteral("update KASJERZY set HASLO = :HASLO where IDKASJERA = :ID and HASLO = :STORED"),
                            {{QStringLiteral("HASLO"), HashPassword(stored)},
                             {QStringLiteral("ID"), cashier.value(0)},
                             {QStringLiteral("STORED"), stored}});
                    changedMeanwhile = RowsAffected() < 1;
                },
                [&] {
                    return changedMeanwhile = SelectValue(QStringLiteral("select HASLO from kasjerzy where "
                                                                         "idkasjera = :ID"),
                                                          {{QStringLiteral("ID"), cashier.value(0)}})
                                                  != QVariant(stored);
                });
            if (changedMeanwhile)
                LogMsg(QStringLiteral("Hasło kasjera %1 zmienił w międzyczasie inny program")
                           .arg(cashier.value(0).toInt()));
        }
    });
}

void ConnectChecks::EnsureBearerAndLocalCurrency()
{
    const auto bearerStored = [&] {
        return SelectRow(QStringLiteral("SELECT IDKLIENTA FROM KLIENCI WHERE IDKLIENTA = 0")).has_value();
    };
    const auto createBearer = [&] {
        Execute(QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY) "
                               "values (0, 'OKAZICIEL', null, 0, 1)"));
    };
    if (!bearerStored() && !StoreUnlessStoredMeanwhile(createBearer, bearerStored))
        LogMsg(QStringLiteral("Klienta OKAZICIEL utworzył w międzyczasie inny program"));

    const auto plnStored = [&] {
        return SelectRow(QStringLiteral("SELECT WALUTA FROM WALUTY WHERE WALUTA=:W"),
                         {{QStringLiteral("W"), QStringLiteral("PLN")}})
            .has_value();
    };
    const auto createPln = [&] {
        Execute(QStringLiteral("insert into WALUTY (WALUTA, KODWALUTY, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, "
                               "ODDNIA, DODNIA, USUNIETA, LOKALNA, GOLD, DPT, DPE) "
                               "values (:WALUTA, null, :NAZWA, :PANSTWO, 1, 0, 0, :ODDNIA, null, 0, 1, 'N', 2, 2)"),
                {{QStringLiteral("WALUTA"), QStringLiteral("PLN")},
                 {QStringLiteral("NAZWA"), QStringLiteral("złoty polski")},
                 {QStringLiteral("PANSTWO"), QStringLiteral("Polska")},
                 {QStringLiteral("ODDNIA"), QDate(2000, 1, 1)}});
    };
    if (!plnStored() && !StoreUnlessStoredMeanwhile(createPln, plnStored))
        LogMsg(QStringLiteral("Walutę PLN utworzył w międzyczasie inny program"));
}

} // namespace wx::core
