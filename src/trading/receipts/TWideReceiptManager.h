#pragma once
// The text receipt of 80 columns.

#include "src/trading/receipts/TableReceiptManager.h"

namespace wx::trading {

class TWideReceiptManager : public TableReceiptManager {
public:
    TWideReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
        : TableReceiptManager(printing, database, {26, 12, true, false})
    {
    }
};

} // namespace wx::trading
