#pragma once
// The set of reports printed at the end of a day, as the daily reports window
// chooses them, run in their fixed order for one date.

#include "src/reports/IReportLaunchers.h"

namespace wx::reports {

struct DailyReportChoices {
    bool remanent = true;
    bool transactions = true;
    bool cash = true;
    bool cashDocumentsOnly = false;
    bool supplies = true;
};

// The day's transaction register of one desk, as the daily reports and the
// transaction history print it.
TransactionRegisterRequest DeskDayRegister(const QDate &date, int desk, bool preview);

// The stocktaking, this desk's transaction register, the cash report (the
// summary one limited to KP/KW when asked) and the supply register.
void RunDailyReports(const DailyReportChoices &choices, const QDate &date, bool preview, IReportLaunchers &launchers,
                     int thisDesk);

} // namespace wx::reports
