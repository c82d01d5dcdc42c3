#pragma once
// The fiscal printer's part in printing a saved transaction: which way the
// transaction goes, and sending it to the printer by its link number.

#include <QtGlobal>

namespace wx::trading {

class ITransactionFiscalizer {
public:
    virtual ~ITransactionFiscalizer() = default;

    // A fiscal printer is in use, the transaction is a sale and non-fiscal sale
    // vouchers are off.
    virtual bool ShouldFiscalize(bool isSale) const = 0;
    // A fiscal printer is in use and the setting for the kind (purchases, or
    // non-fiscal sale vouchers) is on.
    virtual bool ShouldPrintOnFiscalPrinter(bool isPurchase) const = 0;
    // Both return whether the printer printed.
    virtual bool FiscalizeTransaction(qint64 linkId) = 0;
    virtual bool PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId) = 0;
};

} // namespace wx::trading
