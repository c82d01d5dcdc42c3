#pragma once
// The new-day dialog's questions about working days, answered from DNI.

#include "src/core/workdays/IWorkDayLookup.h"
#include "src/core/workdays/TDniDb.h"

namespace wx::core {

class DniLookup : public IWorkDayLookup {
public:
    explicit DniLookup(IDatabase &database) : m_dni(database) {}

    QDate LastDayOfYear(int year) override { return m_dni.LastDayOfYear(year); }
    bool DayExists(const QDate &date) override { return m_dni.DayExists(date); }

private:
    TDniDb m_dni;
};

} // namespace wx::core
