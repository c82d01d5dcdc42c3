/*
 * Decides whether the change-day button shows: a calendar test first, then a database look through
 * ClosedWorkDayGuard. m_readFailed keeps repeated failures to one log entry.
 */
#include "src/core/workdays/ChangeDayWatch.h"

#include "lib/base/AppLog.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"

#include <exception>

namespace wx::core {

bool ChangeDayWatch::ShowsChangeDay(IDatabase *database, const QDate &workDate, const QDate &today)
{
    if (!workDate.isValid())
        return false;
    // Once the calendar has passed the working day, no database read is needed.
    if (today > workDate)
        return true;
    if (!database)
        return false;
    try {
        const bool closed = ClosedWorkDayGuard(*database, workDate).Look().has_value();
        // A success clears the flag, so the next failure is logged again.
        m_readFailed = false;
        return closed;
    } catch (const std::exception &e) {
        if (!m_readFailed)
            LogException(nullptr, e, QStringLiteral("Zmiana dnia: odczyt stanu dnia roboczego"));
        m_readFailed = true;
        return false;
    }
}

} // namespace wx::core
