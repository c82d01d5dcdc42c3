/*
 * Builds the currency combo's choices: a blank first entry, then the hook's currencies for the
 * date, or the register's foreign currencies when no hook is set.
 */
#include "src/bank/ui/SupplyWindowHooks.h"

#include "src/bank/supplies/SupplyHistory.h"

namespace wx::bank {

QStringList SupplyCurrencies(const SupplyWindowHooks &hooks, core::IDatabase &database, const QDate &date)
{
    QStringList codes{QString()};
    if (hooks.listCurrencies) {
        codes += hooks.listCurrencies(date);
    } else {
        codes += ForeignCurrencies(database);
    }
    return codes;
}

} // namespace wx::bank
