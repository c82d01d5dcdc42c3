#pragma once
// Sending a saved transaction to the hub's fiscal printer: a sale alone as a
// fiscal receipt, anything else (or every sale with setting 134 on) as a
// non-fiscal confirmation; and the two predicates of settings 133 and 134 that
// decide whether a saved transaction goes to the fiscal printer at all.

#include "src/trading/ITransactionFiscalizer.h"

namespace wx::trading {

struct TransactionPrinting;

class TransactionFiscalizer : public ITransactionFiscalizer {
public:
    explicit TransactionFiscalizer(const TransactionPrinting &printing);

    bool ShouldFiscalize(bool isSale) const override;
    bool ShouldPrintOnFiscalPrinter(bool isPurchase) const override;
    FiscalDocument FiscalizeTransaction(qint64 linkId) override;
    // The copy flag changes nothing: the same choice is made again.
    FiscalDocument PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId) override;

    // Loads the transaction ("Brak transakcji o LINKID = …" for an unknown one),
    // builds its receipt and prints it; None when the printer failed.
    FiscalDocument SendTransactionToFiscalPrinter(qint64 linkId);

private:
    const TransactionPrinting &m_printing;
};

} // namespace wx::trading
