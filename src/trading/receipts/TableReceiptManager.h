#pragma once
// The wide text receipts: one row of six columns per transaction line (number,
// kind, currency, quantity, price, value), the payment line, the amount in
// words and the cashier block. The 80 and 60 column receipts differ in the
// widths of the currency and price columns, the currency's text and whether a
// transfer payment is printed.

#include "src/printing/TextRowFormat.h"
#include "src/trading/receipts/TReceiptMgrBase.h"

namespace wx::trading {

class TableReceiptManager : public TReceiptMgrBase {
public:
    struct Layout {
        int currencyWidth;
        int priceWidth;
        bool currencyWithName; // code, name and country; else the code alone
        bool printsTransfer;   // "ZAPŁACONO PRZELEWEM"
    };
    TableReceiptManager(const TransactionPrinting &printing, core::IDatabase &database, Layout layout);

protected:
    void PrintTitle() override;
    void PrintCustomer() override;
    void PrintColumnHeader() override;
    void PrintTotals() override;
    void PrintLine(int row, int number) override;

private:
    QList<printing::RowColumn> columns(bool captions) const;

    Layout m_layout;
};

} // namespace wx::trading
