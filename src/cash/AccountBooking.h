#pragma once
// The bank side of a KP/KW document drawn from or paid onto a PLN bank
// account. The accounts live above the cash layer, so the program installs
// their booking here; without one the KP/KW window offers no account.

#include "lib/base/Money.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace wx::db {
class Transaction;
}
namespace wx::data {
struct TOperacjaKasowa;
}
namespace wx::core {
class IDatabase;
}

namespace wx::cash {

struct AccountChoice {
    int id = 0;
    QString name;
    Money balance;
};

class IAccountBooking {
public:
    virtual ~IAccountBooking() = default;
    // The PLN accounts a document may draw from or pay onto.
    virtual QList<AccountChoice> PlnAccounts(core::IDatabase &database) = 0;
    // Writes the account's side of the document (a withdrawal for a KP, a
    // deposit for a KW) in the document's transaction; nothing when the
    // account would drop below zero. Returns the operation's id.
    virtual std::optional<std::int64_t> Book(core::IDatabase &database, db::Transaction &transaction, int accountId,
                                             const data::TOperacjaKasowa &document) = 0;
    // Ties the stored document to its operation, so that removing one removes both.
    virtual void Link(core::IDatabase &database, db::Transaction &transaction, std::int64_t operationId, std::int64_t documentId) = 0;
};

// The installed booking; nullptr when none.
IAccountBooking *AccountBooking();
// Installs a booking (not owned; nullptr: none) and returns the one it replaced.
IAccountBooking *SetAccountBooking(IAccountBooking *booking);

} // namespace wx::cash
