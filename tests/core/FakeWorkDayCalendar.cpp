#include "FakeWorkDayCalendar.h"

#include <algorithm>

using wx::db::FieldInfo;
using wx::db::FieldList;
using wx::db::FieldType;
using wx::db::RowSet;

namespace {

RowSet dayTable(QList<QDate> days, bool newestFirst)
{
    std::sort(days.begin(), days.end());
    if (newestFirst)
        std::reverse(days.begin(), days.end());
    RowSet table(FieldList({FieldInfo{QStringLiteral("DATA"), FieldType::Date}}));
    for (const QDate &day : days)
        table.appendRow({day});
    return table;
}

} // namespace

FakeWorkDayCalendar::FakeWorkDayCalendar(QList<QDate> days, QDate workDate, bool loaded)
    : workDate(workDate), m_source(std::move(days)), m_loaded(loaded)
{
    if (loaded) {
        RefreshDays();
        refreshes = 0;
    }
}

void FakeWorkDayCalendar::RefreshDays()
{
    ++refreshes;
    m_loaded = true;
    m_days = dayTable(m_source, true);
    m_yearsAndMonths = RowSet(FieldList({FieldInfo{QStringLiteral("YEAR1"), FieldType::Integer},
                                         FieldInfo{QStringLiteral("MONTH1"), FieldType::Integer}}));
    QList<QDate> ascending = m_source;
    std::sort(ascending.begin(), ascending.end());
    std::pair<int, int> last{0, 0};
    for (const QDate &day : ascending) {
        const std::pair<int, int> yearMonth{day.year(), day.month()};
        if (yearMonth != last)
            m_yearsAndMonths.appendRow({yearMonth.first, yearMonth.second});
        last = yearMonth;
    }
}

RowSet FakeWorkDayCalendar::LoadDaysOfMonth(int year, int month)
{
    monthsRead.append({year, month});
    QList<QDate> inMonth;
    for (const QDate &day : m_source) {
        if (day.year() == year && day.month() == month)
            inMonth.append(day);
    }
    return dayTable(inMonth, false);
}
