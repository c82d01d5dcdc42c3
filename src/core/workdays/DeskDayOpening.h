#pragma once
// The opening of a desk's day (the engine's UTWORZ_DZIEN_KASY): the start of
// work opens every desk's day of the working date, "Stan początkowy" (F4)
// creates a desk's day or takes its openings again. The opening reads what
// the drawer's previous desk day hands on and writes the new day's openings,
// while a change of an earlier day of the desk carries on only into the desk
// days it sees: beside a change still in flight the new day would open with
// the old figure. So the opening runs in a transaction that holds the desk's
// row first (ClosedWorkDayGuard), as a save does: it waits for such a change
// and then carries it, and a change started meanwhile waits for the opening
// and then carries into the new day.

#include <QDate>
#include <QVariant>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

struct DeskDayOpening {
    QDate date;
    int desk = 0;
    QVariant cashier;   // null: the day keeps the cashier it has
    bool always = false; // the openings taken from the drawer's previous desk day even while that is open
    bool again = false;  // the openings of a day opened already taken again
};

// Runs the opening in `transaction`, which must hold the desk's row already.
void OpenDeskDayIn(IDatabase &database, db::Transaction &transaction, const DeskDayOpening &opening);

} // namespace wx::core
