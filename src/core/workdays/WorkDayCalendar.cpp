/*
 * Implements the calendar interface by forwarding: the date comes from the login parameters, day
 * lists and refresh from the cache object, and month loads from the storage service.
 */
#include "src/core/workdays/WorkDayCalendar.h"

#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

QDate WorkDayCalendar::WorkDate() const
{
    return m_params.Login().WorkDate();
}

const db::RowSet &WorkDayCalendar::Days() const
{
    return m_cached.Days();
}

const db::RowSet &WorkDayCalendar::YearsAndMonths() const
{
    return m_cached.YearsAndMonths();
}

bool WorkDayCalendar::DaysLoaded() const
{
    return m_cached.DaysLoaded();
}

void WorkDayCalendar::RefreshDays()
{
    m_cached.RefreshDays();
}

// The storage fills a table the caller supplies, so each call makes a fresh one and returns it by
// value.
db::RowSet WorkDayCalendar::LoadDaysOfMonth(int year, int month)
{
    db::RowSet table;
    m_storage.LoadDaysOfMonth(year, month, table);
    return table;
}

} // namespace wx::core
