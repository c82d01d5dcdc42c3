#include "src/core/WorkDayState.h"

#include "src/core/TAppParams.h"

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
