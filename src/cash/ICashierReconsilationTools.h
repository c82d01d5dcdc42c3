#pragma once
// The cashier settlement's recomputations of a desk's day (STANY_KASY) from the
// stored transactions, cash documents and transfers (a carried opening from the
// day it was carried from, as the engine's recalculations take it), and the
// (re)opening of a desk's day ("Stan początkowy").
//
// Each changes the desk's books as a save does: in one write transaction that
// first holds the desk's row (ClosedWorkDayGuard), so that the next day's
// opening either waits for it and carries what it wrote, or closes the day
// before it. Dated on the session's working day that another desk has closed
// meanwhile by opening a later one, it is refused with ClosedWorkDayRefusal
// and nothing is written. Another desk holding the rows for a moment makes it
// run again at once; held through every try, the lock-conflict wait is shown
// and the cashier told that nothing was done. Each returns what the cashier is
// told when nothing was written; nothing when done.

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

// Another desk held the desk's rows through every try.
inline const QString kNotRecalculated = QStringLiteral(
    "Obrotów kasy nie przeliczono: wiersze kasy zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");
inline const QString kOpeningNotTaken = QStringLiteral(
    "Stanu początkowego nie pobrano: wiersze kasy zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");

class ICashierReconsilationTools {
public:
    virtual ~ICashierReconsilationTools() = default;

    // Every currency row of the desk's day ("Przelicz", "Aktualizacja dla kasy").
    virtual std::optional<QString> RecalculateDesk(int desk, const QDate &date) = 0;
    // One row ("Aktualizacja").
    virtual std::optional<QString> RecalculatePln(int desk, const QDate &date) = 0;
    virtual std::optional<QString> RecalculateCurrency(int desk, const QString &currency, const QDate &date) = 0;
    // For every working day from the date on: the desk's day re-opened with its
    // cashier, then its PLN recomputed.
    virtual std::optional<QString> RecalculateFrom(int desk, const QDate &date) = 0;
    // UTWORZ_DZIEN_KASY with both flags: creates or re-opens the desk's day and
    // takes every opening state again from the drawer's previous desk day (its
    // old number's when the desk was renumbered since). A day the desk worked
    // without cashier settlement has its rows rebuilt as it becomes a desk day.
    // A cashier of 0 (none) leaves the day the cashier it has.
    virtual std::optional<QString> CreateDeskDay(int desk, int cashier, const QDate &date) = 0;
};

// `workDate`: the session's working day, on which a change is refused once
// another desk has closed it; without one nothing is refused, the desk's row
// is held all the same.
std::unique_ptr<ICashierReconsilationTools> CreateCashierReconsilationTools(core::IDatabase &database,
                                                                            const QDate &workDate = {});

} // namespace wx::cash
