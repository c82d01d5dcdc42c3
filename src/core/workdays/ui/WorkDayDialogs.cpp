#include "src/core/workdays/ui/WorkDayDialogs.h"

#include "src/core/workdays/ui/AskDate.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"

namespace wx::core {

bool WorkDayDialogs::AskDate(QDate &date, const QString &caption)
{
    return core::AskDate(date, caption);
}

bool WorkDayDialogs::AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption)
{
    return core::AskNewDayDate(m_days, date, holiday, year, caption);
}

} // namespace wx::core
