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
    if (date != m_workDate || !m_workDate.isValid())
        return std::nullopt;
    const SqlParams day{{QStringLiteral("DATA"), m_workDate}};
    // The day's state read with its row held, once a desk without a row of
    // its own has been met.
    std::optional<QVariant> lockedState;
    if (desks.isEmpty())
        lockedState = FirstValueIn(m_database, transaction, kLockedDayStateSql, day);
    // Always in the same order, so that two saves of the same desks meet on
    // the first row.
    for (const int desk : std::set<int>(desks.cbegin(), desks.cend())) {
        if (holdDesk(transaction, desk))
            continue;
        // A row created here is one the closing of the day may not have seen:
        // the day's row, which the closing changes first, is held instead.
        // Held before the row is created, so that two first saves of a desk
        // meet on it and not on the new row's key.
        if (!lockedState)
            lockedState = FirstValueIn(m_database, transaction, kLockedDayStateSql, day);
        addDesk(transaction, desk);
    }
    // Read once the rows are held.
    const QVariant state = lockedState ? *lockedState : FirstValueIn(m_database, transaction, kDayStateSql, day);
    return closedDay(transaction, state);
}

bool ClosedWorkDayGuard::holdDesk(db::Transaction &transaction, int desk) const
{
    return !FirstValueIn(m_database, transaction, kHoldDeskSql, {{QStringLiteral("NRKASY"), desk}}).isNull();
}

void ClosedWorkDayGuard::addDesk(db::Transaction &transaction, int desk) const
{
    db::Statement add = m_database.NewQuery(transaction, kAddDeskSql);
    add.set(QStringLiteral("NRKASY"), desk);
    add.execute(transaction);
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

void HoldEveryDesk(IDatabase &database, db::Transaction &transaction)
{
    // Each row is locked as it is fetched: every one is fetched.
    db::Statement statement = database.NewQuery(transaction, kHoldEveryDeskSql);
    db::ResultSet rows = statement.open(transaction);
    while (rows.next()) {
    }
    rows.close();
}

} // namespace wx::core
