#pragma once
// The 32-column receipt of 58 mm receipt printers: four lines per transaction
// line, box-drawing item separators, no amount in words.

#include "src/trading/receipts/TReceiptMgrBase.h"

namespace wx::trading {

class TPos58ReceiptManager : public TReceiptMgrBase {
public:
    TPos58ReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);

protected:
    void PrintTitle() override;
    void PrintCustomer() override;
    void PrintColumnHeader() override;
    void PrintTotals() override;
    void PrintLine(int row, int number) override;
    void AddSeparator() override;
    void AddStrongSeparator() override;
};

} // namespace wx::trading
