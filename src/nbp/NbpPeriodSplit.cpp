/*
 * Walks from `from` in steps of kMaxDaysPerRequest days, each part ending kMaxDaysPerRequest - 1
 * days later or at `to`; an invalid date gives no parts.
 */
#include "src/nbp/NbpPeriodSplit.h"

namespace wx::nbp {

QList<DatePeriod> SplitPeriod(const QDate &from, const QDate &to)
{
    QList<DatePeriod> parts;
    for (QDate start = from; start.isValid() && to.isValid() && start <= to;
         start = start.addDays(kMaxDaysPerRequest))
        parts.append({start, std::min(to, start.addDays(kMaxDaysPerRequest - 1))});
    return parts;
}

} // namespace wx::nbp
