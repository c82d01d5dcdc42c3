#include "src/core/workdays/ui/TWorkDayDialogs.h"

#include "src/core/workdays/ui/AskDate.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"

namespace wx::core {

bool TWorkDayDialogs::AskDate(QDate &date, const QString &caption)
{
    return core::AskDate(date, caption);
}

bool TWorkDayDialogs::AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption)
{
    return core::AskNewDayDate(m_days, date, holiday, year, caption);
}

} // namespace wx::core
