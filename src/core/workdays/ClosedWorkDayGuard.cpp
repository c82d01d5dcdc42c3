#include "src/core/workdays/ClosedWorkDayGuard.h"

#include "lib/base/DateTimeFormat.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/workdays/WorkDayState.h"

namespace wx::core {

namespace {

const QString kDayStateSql = QStringLiteral("select STAN from DNI where DATA = :DATA");
const QString kLockedDayStateSql = kDayStateSql + QStringLiteral(" with lock");
const QString kLaterOpenDaySql =
    QStringLiteral("select max(DATA) from DNI where DATA > :DATA and STAN = :STAN");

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
    std::optional<ClosedWorkDay> closed = read(transaction, false);
    transaction.commit();
    return closed;
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::Check(db::Transaction &transaction, const QDate &date) const
{
    if (date != m_workDate)
        return std::nullopt;
    return read(transaction, true);
}

std::optional<ClosedWorkDay> ClosedWorkDayGuard::read(db::Transaction &transaction, bool lock) const
{
    if (!m_workDate.isValid())
        return std::nullopt;
    const QVariant state = FirstValueIn(m_database, transaction, lock ? kLockedDayStateSql : kDayStateSql,
                                        {{QStringLiteral("DATA"), m_workDate}});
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

} // namespace wx::core
