#pragma once
// The denominations of one currency (WALUTY_NOMINALY) while the denominations
// window edits them. Everything runs in the helper's own write transaction,
// opened by Open and ended only by Commit or Rollback, so that additions and
// deletions are kept together or not at all.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"

namespace wx::trading {

// WALUTY_NOMINALY.BILON
inline constexpr int kBilonCoin = 1;
inline constexpr int kBilonNote = 0;

class WalutyNominalyDb : public core::TSqlDataHelper {
public:
    explicit WalutyNominalyDb(core::IDatabase &database);

    // Rolls back a transaction still open, starts a new one and reads WALUTA,
    // BILON and NOMINAL of the currency's denominations into the table, notes
    // before coins, each by face value.
    void Open(const QString &currency, db::RowSet &rows);
    // DbError when the denomination exists already (or cannot be stored); the
    // transaction stays usable.
    void Add(const QString &currency, int bilon, Money nominal);
    void Remove(const QString &currency, int bilon, Money nominal);

private:
    // The transaction that Open started; AssertionFailed before Open.
    db::Transaction &openTransaction();
};

} // namespace wx::trading
