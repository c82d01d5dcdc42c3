#pragma once
// Holds a correction or cancellation in the history to the desks' holdings,
// as a new outflow is held, with cashier settlement on: a change that takes a
// desk's row below 0 (cancelling a supply the desk has since sold, turning an
// outflow into a currency the desk never held, raising the price of a supply
// the desk paid for) is refused. The rows are read before the change and again
// after it in the same transaction, once the recomputation holds them, so a
// row that was already below 0 does not block a change that leaves it as low.

#include "src/core/workdays/DeskShortage.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

class DeskHoldingGuard {
public:
    struct DeskDay {
        int desk = 0;
        QDate date;
        // The currencies the change moves: a desk's row of the day is made for
        // each (as a booking makes it), so one the desk never held shows the shortage.
        QStringList currencies;
    };

    DeskHoldingGuard(core::IDatabase &database, const core::TAppParams &params);

    // Makes the desks' rows of the currencies and reads their rows from their
    // days on; nothing with cashier settlement off.
    void Remember(db::Transaction &transaction, const QList<DeskDay> &desks);
    // False when the change took a remembered desk's row below 0 and below
    // what it held; the shortage is kept for the refusal.
    bool Holds(db::Transaction &transaction);
    // The refusal of the last Holds that failed, read after the rollback: the
    // outflow's for a currency, the KW's for the local one.
    std::optional<QString> Refusal() const;

private:
    // (day, currency) -> closing state.
    using Rows = std::map<std::pair<QDate, QString>, Money>;
    Rows read(db::Transaction &transaction, const DeskDay &desk) const;

    core::IDatabase &m_database;
    const bool m_on;
    QList<DeskDay> m_desks;
    QList<Rows> m_before;
    std::optional<core::DeskHolding> m_shortage;
    QDate m_shortageDay;
};

} // namespace wx::bank
