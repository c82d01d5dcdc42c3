#pragma once
// A desk left on its working day (a program running overnight) while another
// desk started a later day: opening that day closed this one in DNI and
// carried this desk's closing state into the new day. A booking made on the
// closed day afterwards would no longer reach that opening, so the desk's new
// day would not match its drawer. Every save asks this guard first, and so
// does every change of what is booked already (a cancel, a withdrawal, a
// correction, a removal, a settlement's edit, a bank operation's delete): a
// change of the working day is refused once the day is closed, one of an
// earlier day is not refused.
//
// The guard runs inside the change's own write transaction and holds there the
// row of each desk whose books the change moves (BLOKADY_KAS), whatever day it
// is dated: an earlier day's change is carried on into the working day, and
// closing a day holds every desk's row. A desk opening the next day at the
// same moment either closes the day before (and the save sees it closed) or
// meets the lock and closes it after the save has ended, carrying what the
// save booked, while the saves of different desks never hold one another up:
// a desk whose transaction stays open (its network gone silent) stops only the
// saves that touch its own rows. A desk's first save makes its row first,
// holding for that moment the day's DNI row, which the closing changes first.
// The change-day watch looks without a lock.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

// The session's working day as the database holds it: closed, with a later day open.
struct ClosedWorkDay {
    QDate closed;
    QDate open;

    bool operator==(const ClosedWorkDay &) const = default;
};

// What a refused save tells the cashier: both days, that nothing was saved,
// and the button that changes the working day.
QString ClosedWorkDayRefusal(const ClosedWorkDay &day);

class ClosedWorkDayGuard {
public:
    ClosedWorkDayGuard(IDatabase &database, const QDate &workDate) : m_database(database), m_workDate(workDate) {}

    // For the change-day watch: the working day closed with a later day open,
    // read in a read-only transaction of its own; nothing otherwise.
    std::optional<ClosedWorkDay> Look() const;
    // Inside a save's write transaction, before it writes anything: the
    // working day closed with a later day open, when `date` is the working
    // day; nothing for a document of another day. `desks` are the desks whose
    // books the save changes (the session's desk, both desks of a transfer);
    // their rows stay held until the transaction ends, whatever the date. A
    // desk closing the day just then, or another save of one of these desks,
    // makes this a lock conflict, which the save runs again.
    std::optional<ClosedWorkDay> Check(db::Transaction &transaction, const QDate &date,
                                       const QList<int> &desks) const;
    // The same for a change of bookings of several days: refused when any of
    // `dates` is the working day.
    std::optional<ClosedWorkDay> Check(db::Transaction &transaction, const QList<QDate> &dates,
                                       const QList<int> &desks) const;
    // Holds the rows of `desks` as Check does, for a change that no closed
    // working day refuses (the opening of a desk's day at the start of work).
    void Hold(db::Transaction &transaction, const QList<int> &desks) const;
    // The same for the desks and days a change moves, each with `desk` and `date`.
    template <typename DeskDays>
    std::optional<ClosedWorkDay> CheckDeskDays(db::Transaction &transaction, const DeskDays &changed) const
    {
        QList<QDate> dates;
        QList<int> desks;
        for (const auto &deskDay : changed) {
            dates.append(deskDay.date);
            desks.append(deskDay.desk);
        }
        return Check(transaction, dates, desks);
    }

private:
    // Holds the rows of `desks`, making a row a desk has none of first; false
    // when one of them could not be held.
    bool holdDesks(db::Transaction &transaction, const QList<int> &desks) const;
    // Holds the desk's row; false when the desk has no row yet.
    bool holdDesk(db::Transaction &transaction, int desk) const;
    // Makes the desk's row, in a transaction of its own.
    void addDesk(int desk) const;
    std::optional<ClosedWorkDay> read(db::Transaction &transaction) const;
    // The working day of the given state (DNI.STAN) closed with a later day open.
    std::optional<ClosedWorkDay> closedDay(db::Transaction &transaction, const QVariant &state) const;

    IDatabase &m_database;
    QDate m_workDate;
};

// For the closing of a day, in its transaction after the day's DNI row has
// been changed: holds every desk's row until the transaction ends. A save
// still booking into the day makes this a lock conflict.
void HoldEveryDesk(IDatabase &database, db::Transaction &transaction);

// For a recomputation of every desk's and the office's books from the stored
// bookings over a period ("Aktualizacja danych od dnia"), in its transaction
// before it reads anything: holds every desk's row, as the closing of a day
// does, and every working day's DNI row, which a desk's first save holds
// while it makes its row, until the transaction ends. A save still booking
// makes this a lock conflict; a save, a change or the closing of a day started
// meanwhile meets the recomputation as it meets the closing, so none of them
// is overwritten by it or misses its carry.
void HoldEveryDeskAndDay(IDatabase &database, db::Transaction &transaction);

} // namespace wx::core
