#pragma once
// Rebuilds an account's balance and weighted average price from its opening
// values and its valid operations in date order. The price follows the same
// rule as the database's N_CENA_PO_WPLACIE, so that the program and the
// database's own account procedures always agree. Withdrawals and exchanges
// are valued at the average in force at their place in the date order, which
// is why a back-dated deposit needs the whole rebuild, not an increment.

#include "lib/base/Money.h"

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
}

namespace wx::bank {

struct AccountBalance {
    Money balance;
    double price = 0;
};

class TBankAccountUpdate {
public:
    explicit TBankAccountUpdate(core::IDatabase &database) : m_database(database) {}

    // The price after a deposit of `amount` at `depositPrice` onto `balance` at
    // `price`; 0 when the deposit brings the balance to exactly 0.
    static double PriceAfterDeposit(Money balance, double price, Money amount, double depositPrice);

    // SALDOP and CENAP; 0 and 0 for an unknown account.
    AccountBalance GetOpening(db::Transaction &transaction, int accountId);
    // The rebuild in the caller's write transaction: writes SALDO, CENA_SR,
    // AKTUALIZACJA and the price of every withdrawal and exchange.
    AccountBalance Recalculate(db::Transaction &transaction, int accountId);
    // The same in a write transaction of its own, committed.
    AccountBalance Recalculate(int accountId);

private:
    core::IDatabase &m_database;
};

} // namespace wx::bank
