#pragma once
// The receipt managers of the two graphic layouts: each prints the saved
// transaction as its voucher form by the link number.

#include "src/trading/receipts/PrintByIdReceiptManager.h"

namespace wx::trading {

class TQRWideReceiptManager : public PrintByIdReceiptManager {
public:
    TQRWideReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
};

class TQRNarrowReceiptManager : public PrintByIdReceiptManager {
public:
    TQRNarrowReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
};

} // namespace wx::trading
