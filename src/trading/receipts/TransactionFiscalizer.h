#pragma once
// Sending a saved transaction to the hub's fiscal printer: a sale alone as a
// fiscal receipt, anything else (or every sale with setting 134 on) and every
// copy as a non-fiscal confirmation; and the two predicates of settings 133 and
// 134 that decide whether a saved transaction goes to the fiscal printer at all.

#include "src/trading/receipts/ITransactionFiscalizer.h"

#include <memory>

namespace wx::fiscal {
class IFiscalPrinter;
}

namespace wx::trading {

class TTransakcjaModel;
struct TransactionPrinting;

class TransactionFiscalizer : public ITransactionFiscalizer {
public:
    explicit TransactionFiscalizer(const TransactionPrinting &printing);

    bool ShouldFiscalize(bool isSale) const override;
    bool ShouldPrintOnFiscalPrinter(bool isPurchase) const override;
    FiscalDocument FiscalizeTransaction(qint64 linkId) override;
    // Without the copy flag the same choice as FiscalizeTransaction; a copy is
    // never a fiscal receipt (it would count the sale twice in the printer's
    // fiscal memory): see PrintCopy.
    FiscalDocument PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId) override;
    // The transaction as a non-fiscal confirmation marked as a copy, written to
    // the program's log; the fiscal log records nothing.
    FiscalDocument PrintCopy(qint64 linkId);

    // Loads the transaction ("Brak transakcji o LINKID = …" for an unknown one),
    // builds its receipt and prints it; None when the printer failed.
    FiscalDocument SendTransactionToFiscalPrinter(qint64 linkId);

private:
    fiscal::IFiscalPrinter &fiscalPrinter() const;
    std::unique_ptr<TTransakcjaModel> loadModel(qint64 linkId) const;

    const TransactionPrinting &m_printing;
};

} // namespace wx::trading
