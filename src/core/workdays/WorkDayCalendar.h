#pragma once
// The day-bound windows' view of working days in the program: the session's
// working date from the settings registry, the cached days from the connection
// module, and a month's days from the storage service.

#include "src/core/workdays/IWorkDayCalendar.h"

namespace wx::core {

class ICachedData;
class IStorageInterface;
class TAppParams;

class WorkDayCalendar : public IWorkDayCalendar {
public:
    WorkDayCalendar(const TAppParams &params, ICachedData &cached, IStorageInterface &storage)
        : m_params(params), m_cached(cached), m_storage(storage)
    {
    }

    QDate WorkDate() const override;
    const db::RowSet &Days() const override;
    const db::RowSet &YearsAndMonths() const override;
    bool DaysLoaded() const override;
    void RefreshDays() override;
    db::RowSet LoadDaysOfMonth(int year, int month) override;

private:
    const TAppParams &m_params;
    ICachedData &m_cached;
    IStorageInterface &m_storage;
};

} // namespace wx::core
