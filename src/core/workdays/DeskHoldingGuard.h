#pragma once
// Holds every road that takes money out of a desk to what the desk holds, with
// cashier settlement on: a KW or an outflow (dated back or not), a payment
// from the till, a withdrawn KP, a cancelled purchase or sale, a cancelled or
// corrected supply or settlement. A change is refused when it takes a row of
// its day, or of a later desk day it reaches, below 0 and lower than the row
// was.
//
// Carried openings follow the day they were carried from, so a change of an
// earlier day reaches the drawer's later desk days too, under whatever number
// the drawer has then (a renumbered desk's days included). The change's own
// rows and those of the days it reaches are therefore read before the change
// and again after it, in the same transaction, once the
// engine has carried it on: what is compared is what the change did, whatever
// road it took, and a row that was already below 0 does not block a change
// that leaves it as low.

#include "src/core/workdays/DeskShortage.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class TAppParams;

class DeskHoldingGuard {
public:
    struct DeskDay {
        int desk = 0;
        // The change's own day: its rows and those of the desk days its
        // carried openings reach are held.
        QDate date;
        // Currencies whose row of the day the change may need: made first (as a
        // booking makes it), so a currency the desk never held shows the shortage.
        QStringList currencies;
    };

    // Holds with cashier settlement (setting 68) on; with it off it lets
    // everything pass and reads nothing.
    DeskHoldingGuard(IDatabase &database, const TAppParams &params);
    // On or off as told.
    DeskHoldingGuard(IDatabase &database, bool on);

    // Before the change: makes the rows of the named currencies and reads the
    // rows each change reaches.
    void Remember(db::Transaction &transaction, const QList<DeskDay> &desks);
    // After the change: false when it took a remembered desk's row below 0 and
    // below what it held; the shortage is kept for the refusal.
    bool Holds(db::Transaction &transaction);
    // What the desk held where the last failed Holds stopped it: the row of the
    // currency it lacks that held least, with its day when that is not the
    // change's own. Nothing after a Holds that passed.
    const std::optional<DeskHolding> &Shortage() const { return m_shortage; }
    // The day of that row, the change's own included.
    const QDate &ShortageDay() const { return m_shortageDay; }
    // The refusal of the last failed Holds, to be read after the rollback:
    // `sentence` of the currency the desk lacks (the KW's and the outflow's by
    // default), the desk, what it holds and, on a desk day that started from 0,
    // why.
    std::optional<QString> Refusal(const std::function<QString(const QString &)> &sentence = DeskRefusalSentence) const;

private:
    // (desk, day, currency) -> closing state.
    using Rows = std::map<std::tuple<int, QDate, QString>, Money>;
    Rows read(db::Transaction &transaction, const DeskDay &desk) const;

    IDatabase &m_database;
    const bool m_on;
    QList<DeskDay> m_desks;
    QList<Rows> m_before;
    std::optional<DeskHolding> m_shortage;
    QDate m_shortageDay;
};

// The desks and days whose rows the active lines of a link number moved, with
// the lines' currencies and the local one, and those of the valid cash
// documents paid with the lines, with the local one: what cancelling the link
// changes.
QList<DeskHoldingGuard::DeskDay> DeskDaysOfLink(IDatabase &database, db::Transaction &transaction, qint64 linkId);
// The desks and days of every line of a link number and of the cash
// documents paid with them, whatever their state: what removing a cancelled
// link deletes rows of.
QList<DeskHoldingGuard::DeskDay> DeskDaysOfAnyLine(IDatabase &database, db::Transaction &transaction, qint64 linkId);

} // namespace wx::core
