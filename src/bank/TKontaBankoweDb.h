#pragma once
// The office's bank accounts (KONTO): reading them, the checks of the editor
// and storing a new or changed account.

#include "lib/base/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
}

namespace wx::bank {

struct BankAccount {
    int id = 0; // IDKONTA; 0 for a new account
    QString currency;
    QString name;
    QString number;
    QString bank;
    Money openingBalance; // SALDOP
    double openingPrice = 0; // CENAP
    Money balance; // SALDO
    double price = 0; // CENA_SR
    QDateTime updated; // AKTUALIZACJA; null before the first update
};

struct AccountFailure {
    enum class Field { Name, OpeningBalance, OpeningPrice };
    QString message;
    Field field;
};

class TKontaBankoweDb {
public:
    explicit TKontaBankoweDb(core::IDatabase &database) : m_database(database) {}

    // All accounts by id, or those of one currency (an empty code: all).
    QList<BankAccount> GetAccounts(const QString &currency = {});
    std::optional<BankAccount> GetAccount(int id);
    // The account's currency; empty for an unknown account.
    QString GetCurrency(int id);
    // The table's maximum id plus one (1 for an empty table).
    int NextId(db::Transaction &transaction);

    // The editor's checks in the order the window shows them.
    static std::optional<AccountFailure> Check(const BankAccount &account);
    // Stores a checked account: a new one (id 0) gets the next id and starts
    // at its opening values; a changed one keeps its balance and price, which
    // only a recalculation changes. An opening balance of 0 stores price 0.
    // Another desk adding an account at the same moment makes the save run
    // again under the next id. False when another desk's work kept it from
    // storing (nothing stored).
    bool Save(BankAccount &account);

private:
    void saveOnce(BankAccount &account);

    core::IDatabase &m_database;
};

} // namespace wx::bank
