#pragma once
// The two questions about working days (table DNI) that the new-day dialog asks.
// The working-day data class answers them in the program; tests answer from a list.

#include <QDate>

namespace wx::core {

class IWorkDayLookup {
public:
    virtual ~IWorkDayLookup() = default;
    // The year's last working day; an invalid date when the year has none.
    virtual QDate LastDayOfYear(int year) = 0;
    // Whether the date is a working day already.
    virtual bool DayExists(const QDate &date) = 0;
};

} // namespace wx::core
