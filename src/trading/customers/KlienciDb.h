#pragma once
// The customers of table KLIENCI as the customer dialogs of an operation read
// them, and the customer row that saving an operation finds or adds.
//
// The list is read in a short read-only transaction. The typed search text only
// ever travels as a bound parameter, so quotes and "%" in it are plain text.

#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/customers/CustomerChoice.h"

#include <optional>

namespace wx::trading {

class KlienciDb : public core::TSqlDataHelper {
public:
    // Which customers the chooser lists; the bearer never is.
    struct Filter {
        // Only banks (true) or only customers that are not banks (false); all
        // kinds when not set.
        std::optional<bool> banks;
        bool activeOnly = true;
        // The name contains the text in any letter case, or the tax id starts
        // with it; no condition when not set.
        std::optional<QString> search;
    };

    // The longest search text: the length of a name.
    static constexpr int kSearchLength = 512;

    explicit KlienciDb(core::IDatabase &database);

    // Every column of the customers that pass the filter, by tax id.
    void LoadList(const Filter &filter, db::RowSet &list);

    // The customer of an operation being saved, in the caller's transaction: a
    // customer that still exists gives its stored name and tax id; a new one
    // (kNewCustomerId), or one that is gone, becomes a new row of kind 0 with the
    // given name and tax id and a new id. The kind is not stored with the row.
    CustomerChoice FindOrAdd(db::Transaction &transaction, const CustomerChoice &customer);
};

} // namespace wx::trading
