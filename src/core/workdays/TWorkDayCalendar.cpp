/*
 * Implements the working-day calendar by delegation. The working date comes from the login section
 * of the parameters, the cached day lists and their refresh go to the cache object, and a month's
 * days go to the storage service.
 */
#include "src/core/workdays/TWorkDayCalendar.h"

#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

QDate TWorkDayCalendar::WorkDate() const
{
    return m_params.Login().WorkDate();
}

const db::RowSet &TWorkDayCalendar::Days() const
{
    return m_cached.Days();
}

const db::RowSet &TWorkDayCalendar::YearsAndMonths() const
{
    return m_cached.YearsAndMonths();
}

bool TWorkDayCalendar::DaysLoaded() const
{
    return m_cached.DaysLoaded();
}

void TWorkDayCalendar::RefreshDays()
{
    m_cached.RefreshDays();
}

// The storage fills a table the caller supplies, so a fresh one is made for each call.
db::RowSet TWorkDayCalendar::LoadDaysOfMonth(int year, int month)
{
    db::RowSet table;
    m_storage.LoadDaysOfMonth(year, month, table);
    return table;
}

} // namespace wx::core
