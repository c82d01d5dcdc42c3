#pragma once
// The fiscal printer's part in printing a saved transaction: which way the
// transaction goes, and sending it to the printer by its link number.

#include <QtGlobal>

namespace wx::trading {

// What the fiscal printer printed: nothing (it failed), a fiscal receipt, or a
// non-fiscal confirmation. The sending decides it from the transaction, so the
// fiscal log records what really came out.
enum class FiscalDocument { None, Receipt, Confirmation };

class ITransactionFiscalizer {
public:
    virtual ~ITransactionFiscalizer() = default;

    // A fiscal printer is in use, the transaction is a sale and non-fiscal sale
    // vouchers are off.
    virtual bool ShouldFiscalize(bool isSale) const = 0;
    // A fiscal printer is in use and the setting for the kind (purchases, or
    // non-fiscal sale vouchers) is on.
    virtual bool ShouldPrintOnFiscalPrinter(bool isPurchase) const = 0;
    // Both return what the printer printed; a copy is only ever a confirmation.
    // A printer that did not confirm a receipt's end and cannot tell whether it
    // printed it raises fiscal::FiscalOutcomeUnknown; its status question
    // cancelled, or no answer from it, raises SilentAbort (the driver told why).
    virtual FiscalDocument FiscalizeTransaction(qint64 linkId) = 0;
    virtual FiscalDocument PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId) = 0;
};

} // namespace wx::trading
