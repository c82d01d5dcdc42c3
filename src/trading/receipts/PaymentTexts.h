#pragma once
// The texts every transaction printout shares: the kind of a line and what the
// balance means for the customer.

#include "lib/base/Money.h"

#include <QString>

namespace wx::trading {

// "Zakup" for a purchase (1), else "Sprzedaż".
QString LineKindText(int kind);
// "Do wypłaty dla klienta " below 0, "Klient wpłaci do kasy " above, "Nie ma nic do zapłaty " at 0.
QString PaymentLabel(Money balance);

} // namespace wx::trading
