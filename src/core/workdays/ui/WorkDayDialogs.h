#pragma once
// The start of work's date questions through the program's date dialogs.

#include "src/core/workdays/IWorkDayDialogs.h"

namespace wx::core {

class IWorkDayLookup;

class WorkDayDialogs : public IWorkDayDialogs {
public:
    explicit WorkDayDialogs(IWorkDayLookup &days) : m_days(days) {}

    bool AskDate(QDate &date, const QString &caption) override;
    bool AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption) override;

private:
    IWorkDayLookup &m_days;
};

} // namespace wx::core
