/*
 * Turns today's date into the periods of the download buttons and caps a chosen period. The month
 * periods are worked out here; the quarter ones come from the shared quarter helpers.
 */
#include "src/trading/rates/nbp/NbpPeriods.h"

#include "src/core/workdays/QuarterDates.h"

namespace wx::trading {

namespace {

QDate monthStart(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

NbpPeriod CurrentMonthPeriod(const QDate &today)
{
    return {monthStart(today), today};
}

NbpPeriod PreviousMonthPeriod(const QDate &today)
{
    // The day before this month's first is the previous month's last. On 15 March that is the last
    // day of February, so the period starts on 1 February.
    const QDate lastDay = monthStart(today).addDays(-1);
    return {monthStart(lastDay), lastDay};
}

NbpPeriod CurrentQuarterPeriod(const QDate &today)
{
    return {core::QuarterStart(today), today};
}

NbpPeriod PreviousQuarterPeriod(const QDate &today)
{
    const QDate start = core::PrevQuarterStart(today);
    return {start, core::QuarterEnd(start)};
}

ChosenNbpPeriod ChooseNbpPeriod(const QDate &from, const QDate &to)
{
    if (from > to)
        return {{from, from}, false, false};
    // The length counts both ends, so exactly 93 days still passes. 1 March to 31 August is cut to
    // 1 March to 1 June, which is start + 92.
    if (from.daysTo(to) + 1 > kMaxNbpPeriodDays)
        return {{from, from.addDays(kMaxNbpPeriodDays - 1)}, true, true};
    return {{from, to}, true, false};
}

} // namespace wx::trading
