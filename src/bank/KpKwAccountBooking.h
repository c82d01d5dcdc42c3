#pragma once
// The bank side of KP/KW documents: a KP drawn from a PLN account withdraws
// from it, a KW paid onto one deposits onto it, in the document's transaction
// and in one link group with it.

#include "src/cash/AccountBooking.h"

namespace wx::bank {

class KpKwAccountBooking : public cash::IAccountBooking {
public:
    QList<cash::AccountChoice> PlnAccounts(core::IDatabase &database) override;
    std::optional<std::int64_t> Book(core::IDatabase &database, db::Transaction &transaction, int accountId,
                                     const data::TOperacjaKasowa &document) override;
    void Link(core::IDatabase &database, db::Transaction &transaction, std::int64_t operationId,
              std::int64_t documentId) override;
};

// Installs the booking for the program's lifetime.
void InstallKpKwAccountBooking();

} // namespace wx::bank
