#pragma once
// What the average rates window shows for a day: per foreign currency the
// opening rate, the day's average purchase and sale rates, the average stock
// rate, the margin and the commissions, from the stocktaking figures.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

// "Kursy średnie z dnia <date>" (short date format).
QString AverageRatesCaption(const QDate &date);
// The rows of the day: WALUTA, GOLD, KURSBO, KURSZ_DNIA, KSR, KURSS_DNIA, MARZA,
// PROWIZJA_SPRZEDAZ, PROWIZJA_INNE and the costs; a rate whose divisor is 0 is
// Null.
db::RowSet LoadAverageRates(core::IDatabase &database, const QDate &date);

} // namespace wx::reports
