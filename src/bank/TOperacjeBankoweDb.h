#pragma once
// The rows of KONTO_OPERACJE: writing an operation (its account recalculated
// in the same transaction, so a back-dated one revalues what follows it),
// writing an exchange with its cash part and PLN deposit, and the list of an
// account's operations over a period.

#include "lib/base/SharedTypes.h"
#include "platform/db/RowSet.h"

#include <QDate>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

inline constexpr std::uint8_t kDeposit = 0;
inline constexpr std::uint8_t kWithdrawal = 1;
inline constexpr std::uint8_t kExchange = 2;

class TOperacjeBankoweDb {
public:
    explicit TOperacjeBankoweDb(core::IDatabase &database) : m_database(database) {}

    // Writes the operation in the caller's transaction (an id of 0 becomes the
    // table's maximum plus one and is written back) and recalculates its account.
    void Insert(db::Transaction &transaction, TOperacjaBankowa &operation);
    // An exchange (kind 2) in one new link group: the exchange, a KP of the cash
    // part and a deposit of the rest onto the chosen PLN account. Returns the group.
    std::int64_t InsertExchange(db::Transaction &transaction, TOperacjaBankowa &operation,
                                const core::TAppParams &params);
    // The plain delete; the caller recalculates.
    void Delete(db::Transaction &transaction, std::int64_t operationId);

    // The list of the account's operations between the dates, with the deposits
    // and withdrawals in columns of their own and the related transaction.
    db::RowSet GetList(int accountId, const QDate &from, const QDate &to);

private:
    core::IDatabase &m_database;
};

} // namespace wx::bank
