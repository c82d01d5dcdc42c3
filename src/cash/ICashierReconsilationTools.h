#pragma once
// The cashier settlement's recomputations of a desk's day (STANY_KASY) from the
// stored transactions, cash documents and transfers (a carried opening from the
// day it was carried from, as the engine's recalculations take it), and the
// (re)opening of a desk's day. Each operation runs and commits its own write
// transaction.

#include <QDate>
#include <QString>

#include <memory>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

class ICashierReconsilationTools {
public:
    virtual ~ICashierReconsilationTools() = default;

    // Every currency row of the desk's day.
    virtual void RecalculateDesk(int desk, const QDate &date) = 0;
    virtual void RecalculatePln(int desk, const QDate &date) = 0;
    // For every working day from the date on: the desk's day re-opened with its
    // cashier, then its PLN recomputed.
    virtual void RecalculateFrom(int desk, const QDate &date) = 0;
    virtual void RecalculateCurrency(int desk, const QString &currency, const QDate &date) = 0;
    // UTWORZ_DZIEN_KASY with both flags: creates or re-opens the desk's day and
    // takes every opening state again from the drawer's previous desk day (its
    // old number's when the desk was renumbered since). A day the desk worked
    // without cashier settlement has its rows rebuilt as it becomes a desk day.
    // A cashier of 0 (none) leaves the day the cashier it has.
    virtual void CreateDeskDay(int desk, int cashier, const QDate &date) = 0;
};

std::unique_ptr<ICashierReconsilationTools> CreateCashierReconsilationTools(core::IDatabase &database);

} // namespace wx::cash
