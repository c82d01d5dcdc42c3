/*
 * A 60-column text receipt that only passes its fixed options to TableReceiptManager, which does
 * all the layout.
 */
#pragma once
// The text receipt of 60 columns.

#include "src/trading/receipts/TableReceiptManager.h"

namespace wx::trading {

class TRegularReceiptManager : public TableReceiptManager {
public:
    TRegularReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
        : TableReceiptManager(printing, database, {8, 10, false, true})
    {
    }
};

} // namespace wx::trading
