#pragma once
// What the line dialog needs of the transaction it adds a line to: the totals
// of the lines already entered (the PLN cash and the stock must cover the whole
// transaction, not the new line alone), a place for the accepted line, and the
// GIIF-registration-required flag. The transaction window implements it over
// its transaction data module.

#include "lib/Money.h"
#include "src/trading/TPozTransLine.h"

#include <QString>

namespace wx::trading {

class ITransLines {
public:
    virtual ~ITransLines() = default;

    // The PLN value of the purchase lines that stay when a purchase of `currency`
    // is added: all of them, unless the new line replaces one of that currency.
    virtual Money PurchaseValueTotal(const QString &currency) const = 0;
    // The quantity of the currency on the sale lines that stay when a sale of it
    // is added.
    virtual Money SaleQuantityTotal(const QString &currency) const = 0;
    // Appends and posts the line.
    virtual void AppendLine(const TPozTransLine &line) = 0;
    // The threshold rule demanded GIIF registration for an accepted line.
    virtual void SetGiifRequired() = 0;
};

} // namespace wx::trading
