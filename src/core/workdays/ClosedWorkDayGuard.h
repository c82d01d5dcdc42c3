#pragma once
// A desk left on its working day (a program running overnight) while another
// desk started a later day: opening that day closed this one in DNI and
// carried this desk's closing state into the new day. A booking made on the
// closed day afterwards would no longer reach that opening, so the desk's new
// day would not match its drawer. The saves on the session's working day ask
// this guard first; a document the cashier dates on an earlier day is not its
// concern.
//
// The guard reads the day inside the save's own write transaction and locks
// the day's DNI row there: a desk opening the next day at the same moment
// either closes the day before (and the save sees it closed) or meets the lock
// and closes it after the save has ended. The change-day watch looks without
// a lock.

#include <QDate>
#include <QString>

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
    // day; nothing for a document of another day. Holds the day's row until
    // the transaction ends; a desk closing the day just then makes this a lock
    // conflict, which the save runs again.
    std::optional<ClosedWorkDay> Check(db::Transaction &transaction, const QDate &date) const;

private:
    std::optional<ClosedWorkDay> read(db::Transaction &transaction, bool lock) const;

    IDatabase &m_database;
    QDate m_workDate;
};

} // namespace wx::core
