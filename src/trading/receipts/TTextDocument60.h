#pragma once
// The text document of a transaction in 60 columns or more (the width of setting 34).

#include "src/trading/receipts/TTextDocumentBase.h"

namespace wx::trading {

class TTextDocument60 : public TTextDocumentBase {
public:
    TTextDocument60(const TTransakcjaModel &model, const TransactionPrinting &printing, int width);

protected:
    void PrintDocumentHeader() override;
    void PrintCustomerDetails() override;
    void PrintLine(int row) override;

private:
    QList<printing::RowColumn> m_layout;
};

} // namespace wx::trading
