#pragma once
// What the day-bound windows need to know about working days: the open working
// day of the session and the working days that exist. In the program the settings
// registry holds the working date and the connection module keeps the days cached
// (DNI and the years and months that hold days); tests give lists of their own.

#include "platform/db/RowSet.h"

#include <QDate>

namespace wx::core {

class IWorkDayCalendar {
public:
    virtual ~IWorkDayCalendar() = default;

    // The open working day.
    virtual QDate WorkDate() const = 0;

    // The cached working days: DNI rows with at least the field DATA, newest first.
    virtual const db::RowSet &Days() const = 0;
    // The years and months that hold working days: fields YEAR1 and MONTH1, oldest first.
    virtual const db::RowSet &YearsAndMonths() const = 0;
    // Both cached lists have been loaded.
    virtual bool DaysLoaded() const = 0;
    // Loads both cached lists again.
    virtual void RefreshDays() = 0;

    // The working days of one month, oldest first: a table with the field DATA.
    virtual db::RowSet LoadDaysOfMonth(int year, int month) = 0;
};

} // namespace wx::core
