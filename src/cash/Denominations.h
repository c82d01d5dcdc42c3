#pragma once
// The denominations a cashier counts money by: the built-in PLN coins and notes
// (500 zł included), or a currency's own from WALUTY_NOMINALY; and the total of
// a count.

#include "lib/base/Money.h"

#include <QList>
#include <QString>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

struct Denomination {
    Money nominal;
    bool coin = false;
};

QList<Denomination> PlnDenominations();
// In ascending order of the nominal; empty for a currency without any.
QList<Denomination> CurrencyDenominations(core::IDatabase &database, const QString &currency);

// A denomination's value: nominal x count, four places.
inline Money DenominationValue(Money nominal, std::int64_t count)
{
    return nominal * count;
}

} // namespace wx::cash
