#pragma once
// The bank answers a period of at most 93 days; a longer period is asked for in
// consecutive parts.

#include <QDate>
#include <QList>

namespace wx::nbp {

inline constexpr int kMaxDaysPerRequest = 93;

struct DatePeriod {
    QDate from;
    QDate to;
    friend bool operator==(const DatePeriod &, const DatePeriod &) = default;
};

// The period cut into parts of at most kMaxDaysPerRequest days, in date order;
// empty when `to` lies before `from`.
QList<DatePeriod> SplitPeriod(const QDate &from, const QDate &to);

} // namespace wx::nbp
