/*
 * Picks the printed wording for a line kind and, by its sign, for a balance.
 */
#include "src/trading/receipts/PaymentTexts.h"

namespace wx::trading {

QString LineKindText(int kind)
{
    // Any kind other than 1, including 0, counts as a sale.
    return kind == 1 ? QStringLiteral("Zakup") : QStringLiteral("Sprzedaż");
}

QString PaymentLabel(Money balance)
{
    if (balance.isNegative())
        return QStringLiteral("Do wypłaty dla klienta ");
    if (!balance.isZero())
        return QStringLiteral("Klient wpłaci do kasy ");
    return QStringLiteral("Nie ma nic do zapłaty ");
}

} // namespace wx::trading
