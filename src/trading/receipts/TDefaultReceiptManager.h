#pragma once
// "Wydruk domyślny": the transaction as the text document of setting 34's width.

#include "src/trading/receipts/PrintByIdReceiptManager.h"

namespace wx::trading {

class TDefaultReceiptManager : public PrintByIdReceiptManager {
public:
    TDefaultReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
};

} // namespace wx::trading
