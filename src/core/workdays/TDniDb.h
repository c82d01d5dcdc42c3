#pragma once
// The working days of the office (DNI): one row per day with the desk and the
// cashier that opened it and, once a later day has been opened, closed it. A day
// is open (STAN 1) until the next day is created, which closes it (STAN 2).
//
// The writes run in the caller's transaction when one is bound (WriteScope.h)
// and leave committing to the caller; otherwise each commits a transaction of
// its own.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace wx::core {

class TDniDb : public TSqlDataHelper {
public:
    // The newest working day with its state.
    struct LastDay {
        QDate date;
        int state = 0;
    };

    using TSqlDataHelper::TSqlDataHelper;

    // Marks the day closed by the cashier at the given time. Holds every
    // desk's saves until the transaction ends (ClosedWorkDayGuard.h): a desk
    // still saving into the day makes this a lock conflict.
    void CloseDay(const QDate &date, int cashierId, const QDateTime &closedAt);
    // The number of working days; 0 for none.
    int DayCount();
    bool DayExists(const QDate &date);
    // The newest working day; nothing when there is none.
    std::optional<LastDay> GetLastDay();
    // The newest working day of the year; a null date when the year has none.
    QDate LastDayOfYear(int year);
    // Stores the day as open, opened at this desk by the cashier at the given time.
    void InsertDay(const QDate &date, int deskNo, int cashierId, const QDateTime &openedAt);
};

} // namespace wx::core
