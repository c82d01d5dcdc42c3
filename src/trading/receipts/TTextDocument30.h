#pragma once
// The text document of a transaction in 30 columns.

#include "src/trading/receipts/TTextDocumentBase.h"

namespace wx::trading {

class TTextDocument30 : public TTextDocumentBase {
public:
    TTextDocument30(const TTransakcjaModel &model, const TransactionPrinting &printing);

protected:
    void PrintDocumentHeader() override;
    void PrintCustomerDetails() override;
    void PrintLine(int row) override;

};

} // namespace wx::trading
