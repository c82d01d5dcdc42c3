#pragma once
// What the line dialog needs of the transaction it adds a line to: the totals
// of the lines already entered (the PLN cash must cover what the whole
// transaction pays out net, the stock its whole sale, not the new line alone),
// a place for the accepted line, and the GIIF-registration-required flag. The
// transaction window implements it over its transaction data module.

#include "lib/base/Money.h"
#include "src/trading/retail/PozTransLine.h"

#include <QString>

namespace wx::trading {

class ITransLines {
public:
    virtual ~ITransLines() = default;

    // The PLN the lines that stay when a purchase of `currency` is added pay out
    // net: the purchases' value less the sales' value, which the customer pays in
    // at the same desk; all lines, unless the new line replaces one of that
    // currency. Negative when the sales bring in more.
    virtual Money PlnOutflowTotal(const QString &currency) const = 0;
    // The quantity of the currency on the sale lines that stay when a sale of it
    // is added.
    virtual Money SaleQuantityTotal(const QString &currency) const = 0;
    // Appends and posts the line.
    virtual void AppendLine(const PozTransLine &line) = 0;
    // The threshold rule demanded GIIF registration for an accepted line.
    virtual void SetGiifRequired() = 0;
};

} // namespace wx::trading
