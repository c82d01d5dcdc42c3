/*
 * Both overloads apply one test, a valid working date and the open or closed state; the second
 * overload reads both from the login parameters.
 */
#include "src/core/workdays/WorkDayState.h"

#include "src/core/settings/TAppParams.h"

namespace wx::core {

bool IsWorkDayOpen(int dayState, const QDate &workDate)
{
    return workDate.isValid() && (dayState == daystate::kOpen || dayState == daystate::kClosed);
}

bool IsWorkDayOpen(const TAppParams &params)
{
    return IsWorkDayOpen(params.Login().DayState(), params.Login().WorkDate());
}

} // namespace wx::core
