/*
 * Quarter bounds come from month arithmetic alone: QuarterStart rounds the month down to 1, 4, 7
 * or 10, and the other functions step across a boundary from it.
 */
#include "src/core/workdays/QuarterDates.h"

#include <stdexcept>

namespace wx::core {

QDate QuarterStart(const QDate &date)
{
    // August: (8 - 1) / 3 * 3 + 1 = 2 * 3 + 1 = 7, so July.
    const int firstMonth = (date.month() - 1) / 3 * 3 + 1;
    return QDate(date.year(), firstMonth, 1);
}

QDate PrevQuarterStart(const QDate &date)
{
    // The day before a quarter's first day lies in the previous quarter: 15 Feb gives 31 Dec, then
    // 1 Oct of the year before.
    return QuarterStart(QuarterStart(date).addDays(-1));
}

QDate QuarterEnd(const QDate &date)
{
    // Three months on, less one day: 1 Apr becomes 1 Jul, then 30 Jun.
    return QuarterStart(date).addMonths(3).addDays(-1);
}

std::pair<QDate, QDate> GetQuarterRange(int year, int quarter)
{
    if (quarter < 1 || quarter > 4)
        throw std::out_of_range("Kwartał może być z zakresu 1..4");
    const QDate first(year, (quarter - 1) * 3 + 1, 1);
    return {first, QuarterEnd(first)};
}

bool DateInQuarter(int year, int quarter, const QDateTime &moment)
{
    // Compared in the moment's own calendar: no time zone can move it across a day.
    const auto [first, last] = GetQuarterRange(year, quarter);
    const QDate day = moment.date();
    return first <= day && (day < last || (day == last && moment.time() == QTime(0, 0)));
}

} // namespace wx::core
