/*
 * A date counts as a working day when DNI, read in the caller's transaction, yields a non-null
 * DATA for it.
 */
#include "src/core/workdays/WorkDayOnly.h"

#include "src/core/sql/TransactionRoutines.h"

namespace wx::core {

bool IsWorkDay(IDatabase &database, db::Transaction &transaction, const QDate &date)
{
    return !FirstValueIn(database, transaction, QStringLiteral("select DATA from DNI where DATA = :DATA"),
                         {{QStringLiteral("DATA"), date}})
                .isNull();
}

} // namespace wx::core
