#pragma once
// The figures of one PZ-KAN report: the purchases and sales of the period
// (TPZKANHelper) and the cash held at its end, read from the stocks of the last
// working day of the period (or, without one, of the last working day before
// it). A listed currency holds its own quantity; the "PLN" row holds the book
// value of the PLN funds and of every currency outside the list, and the value
// of those currencies at the NBP fixing rates of the given date.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

struct PzkanPeriod {
    QDate start, end;
    QDate fixingDate; // the NBP table the PLN row's valuation uses; null: none
};

struct PzkanTotals {
    Money listedBookValue; // the book value of the listed currencies held
    // What the "PLN" row holds: its book value, or, when the stocks come from the
    // last working day before the period, its value at the NBP rates.
    Money plnRowTotal;
};

// Empties `table` (a NewPzkanTable) and fills it for the period with the
// currency list `currencyList` (codes separated by ";").
PzkanTotals PzkanFillData(core::IDatabase &database, const QString &currencyList, const PzkanPeriod &period,
                          db::RowSet &table);

} // namespace wx::reports
