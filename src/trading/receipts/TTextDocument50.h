#pragma once
// The text document of a transaction in 50 columns.

#include "src/trading/receipts/TTextDocumentBase.h"

namespace wx::trading {

class TTextDocument50 : public TTextDocumentBase {
public:
    TTextDocument50(const TTransakcjaModel &model, const TransactionPrinting &printing);

protected:
    void PrintDocumentHeader() override;
    void PrintCustomerDetails() override;
    void PrintLine(int row) override;

private:
    QList<printing::RowColumn> m_layout;
};

} // namespace wx::trading
