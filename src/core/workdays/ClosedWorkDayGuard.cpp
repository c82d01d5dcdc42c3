#include "src/core/workdays/ClosedWorkDayGuard.h"

#include "lib/base/DateTimeFormat.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/workdays/WorkDayState.h"

#include <set>

namespace wx::core {

namespace {

const QString kDayStateSql = QStringLiteral("select STAN from DNI where DATA = :DATA");
const QString kLockedDayStateSql = kDayStateSql + QStringLiteral(" with lock");
const QString kLaterOpenDaySql =
    QStringLiteral("select max(DATA) from DNI where DATA > :DATA and STAN = :STAN");
const QString kHoldDeskSql = QStringLiteral("select NRKASY from BLOKADY_KAS where NRKASY = :NRKASY with lock");
// A row another save of the desk stored meanwhile is held as it is.
const QString kAddDeskSql =
    QStringLiteral("update or insert into BLOKADY_KAS (NRKASY) values (:NRKASY) matching (NRKASY)");
const QString kHoldEveryDeskSql = QStringLiteral("select NRKASY from BLOKADY_KAS with lock");
const QString kHoldEveryDaySql = QStringLiteral("select DATA from DNI with lock");

} // namespace

QString ClosedWorkDayRefusal(const ClosedWorkDay &day)
{
    return QStringLiteral("Dzień roboczy %1 został zamknięty, bo otwarto już dzień %2. Operacji nie zapisano.\n"
                          "Zmień dzień roboczy przyciskiem \"Zmień dzień\" w oknie głównym programu.")
        .arg(formatShortDate(day.closed), formatShortDate(day.open));
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::Look() const
{
    db::Transaction transaction = m_database.NewTransaction(true);
    std::optional<ClosedWorkDay> closed = read(transaction);
    transaction.commit();
    return closed;
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::Check(db::Transaction &transaction, const QDate &date,
                                                       const QList<int> &desks) const
{
    return Check(transaction, QList<QDate>{date}, desks);
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::Check(db::Transaction &transaction, const QList<QDate> &dates,
                                                       const QList<int> &desks) const
{
    const bool everyDeskHeld = holdDesks(transaction, desks);
    if (!m_workDate.isValid() || !dates.contains(m_workDate))
        return std::nullopt;
    const SqlParams day{{QStringLiteral("DATA"), m_workDate}};
    // Read once the rows are held; without them, the day's row is held instead.
    const QVariant state =
        FirstValueIn(m_database, transaction, everyDeskHeld ? kDayStateSql : kLockedDayStateSql, day);
    return closedDay(transaction, state);
}

void ClosedWorkDayGuard::Hold(db::Transaction &transaction, const QList<int> &desks) const
{
    // A row that cannot be held is gone again: nothing to wait for.
    holdDesks(transaction, desks);
}

bool ClosedWorkDayGuard::holdDesks(db::Transaction &transaction, const QList<int> &desks) const
{
    // Always in the same order, so that two saves of the same desks meet on
    // the first row.
    bool everyDeskHeld = !desks.isEmpty();
    for (const int desk : std::set<int>(desks.cbegin(), desks.cend())) {
        if (holdDesk(transaction, desk))
            continue;
        addDesk(desk);
        everyDeskHeld = holdDesk(transaction, desk) && everyDeskHeld;
    }
    return everyDeskHeld;
}

bool ClosedWorkDayGuard::holdDesk(db::Transaction &transaction, int desk) const
{
    return !FirstValueIn(m_database, transaction, kHoldDeskSql, {{QStringLiteral("NRKASY"), desk}}).isNull();
}

void ClosedWorkDayGuard::addDesk(int desk) const
{
    // A row made while the day is being closed is one the closing may not
    // see. The day's row, which the closing changes first, is held while the
    // row is made: the closing either sees the new row or has ended before it
    // is made. In a short transaction of its own, so that the day's row is not
    // held through the whole save; two desks making their rows meet on it, not
    // on the new row's key.
    db::Transaction own = m_database.NewTransaction(false);
    // Without a working day there is no day to be closed meanwhile.
    if (m_workDate.isValid())
        (void)FirstValueIn(m_database, own, kLockedDayStateSql, {{QStringLiteral("DATA"), m_workDate}});
    db::Statement add = m_database.NewQuery(own, kAddDeskSql);
    add.set(QStringLiteral("NRKASY"), desk);
    add.execute(own);
    own.commit();
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::read(db::Transaction &transaction) const
{
    if (!m_workDate.isValid())
        return std::nullopt;
    return closedDay(transaction, FirstValueIn(m_database, transaction, kDayStateSql,
                                               {{QStringLiteral("DATA"), m_workDate}}));
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::closedDay(db::Transaction &transaction, const QVariant &state) const
{
    if (state.isNull() || state.toInt() != daystate::kClosed)
        return std::nullopt;
    // A closed day with no later one open is a day continued after its
    // successor was removed: it is worked on.
    const QVariant open =
        FirstValueIn(m_database, transaction, kLaterOpenDaySql,
                     {{QStringLiteral("DATA"), m_workDate}, {QStringLiteral("STAN"), daystate::kOpen}});
    if (open.isNull())
        return std::nullopt;
    return ClosedWorkDay{m_workDate, open.toDate()};
}

namespace {

// Each row is locked as it is fetched: every one is fetched.
void holdEveryRow(IDatabase &database, db::Transaction &transaction, const QString &sql)
{
    db::Statement statement = database.NewQuery(transaction, sql);
    db::ResultSet rows = statement.open(transaction);
    while (rows.next()) {
    }
    rows.close();
}

} // namespace

void HoldEveryDesk(IDatabase &database, db::Transaction &transaction)
{
    holdEveryRow(database, transaction, kHoldEveryDeskSql);
}

void HoldEveryDeskAndDay(IDatabase &database, db::Transaction &transaction)
{
    // The days first: a desk making its first row meanwhile has made it, and
    // it is held with the others.
    holdEveryRow(database, transaction, kHoldEveryDaySql);
    holdEveryRow(database, transaction, kHoldEveryDeskSql);
}

} // namespace wx::core
