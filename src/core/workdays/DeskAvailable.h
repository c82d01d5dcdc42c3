#pragma once
// What a desk may still give out of a currency from a day on, with cashier
// settlement on: the least closing state of that day and of the drawer's later
// desk days whose openings are carried on from it, successor after successor
// as the engine carries them (N_KASA_PRZENIESIONE, under whatever number the
// drawer then has; the opening not typed by the cashier), since taking from
// the day takes from each of them too. What the windows
// show as the desk's cash or stock ("Do dyspozycji", "Aktualny stan", the
// till's cash of a payment); the saves themselves are held by DeskHoldingGuard.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

// Nothing when the desk has no row of the currency on the day.
std::optional<Money> DeskAvailableFrom(IDatabase &database, db::Transaction &transaction, int desk, const QDate &date,
                                       const QString &currency);
// The same, read in a read-only transaction of its own.
std::optional<Money> DeskAvailableFrom(IDatabase &database, int desk, const QDate &date, const QString &currency);

} // namespace wx::core
