#pragma once
// The periods the download buttons of the NBP windows ask for, and the limit of
// a chosen period.

#include <QDate>

namespace wx::trading {

struct NbpPeriod {
    QDate from;
    QDate to;
    friend bool operator==(const NbpPeriod &, const NbpPeriod &) = default;
};

// The first day of the current month to today.
NbpPeriod CurrentMonthPeriod(const QDate &today);
// The first to the last day of the previous month.
NbpPeriod PreviousMonthPeriod(const QDate &today);
// The first day of the current quarter to today.
NbpPeriod CurrentQuarterPeriod(const QDate &today);
// The first to the last day of the previous quarter.
NbpPeriod PreviousQuarterPeriod(const QDate &today);

// The longest period "Pobierz okres" downloads at once.
inline constexpr int kMaxNbpPeriodDays = 93;

// "Pobierz okres" of the rate window: an end before the start becomes the start
// and nothing is downloaded; a period longer than kMaxNbpPeriodDays ends on
// start + 92 days, after the message "Maksymalny jednorazowy okres pobierania
// nie może być większy niż 93 dni.".
struct ChosenNbpPeriod {
    NbpPeriod period;
    bool download = false;
    bool shortened = false;
};
ChosenNbpPeriod ChooseNbpPeriod(const QDate &from, const QDate &to);

} // namespace wx::trading
