#pragma once
// Working days held in memory for the day-bound window tests: the cached lists are
// made from the given days, and every reload and month read is counted.

#include "src/core/workdays/IWorkDayCalendar.h"

#include <QList>

#include <utility>

class FakeWorkDayCalendar : public wx::core::IWorkDayCalendar {
public:
    FakeWorkDayCalendar(QList<QDate> days, QDate workDate, bool loaded = true);

    QDate WorkDate() const override { return workDate; }
    const wx::db::RowSet &Days() const override { return m_days; }
    const wx::db::RowSet &YearsAndMonths() const override { return m_yearsAndMonths; }
    bool DaysLoaded() const override { return m_loaded; }
    void RefreshDays() override;
    wx::db::RowSet LoadDaysOfMonth(int year, int month) override;

    QDate workDate;
    int refreshes = 0;
    QList<std::pair<int, int>> monthsRead;

private:
    QList<QDate> m_source;
    bool m_loaded;
    wx::db::RowSet m_days;
    wx::db::RowSet m_yearsAndMonths;
};
